// Cross-checks of the XML streams against independent peers: the Java Fast
// Infoset library (encoder and decoder) and xmllint's canonical XML. The
// peers run as external processes; a missing peer skips the test.

#include "JavaFastInfoset.h"
#include "XmlEventCopy.h"

#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>
#include <QHash>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <limits>
#include <memory>
#include "common/VHTest.h"

using namespace Kavrin;

namespace {

using XmlEventCopy::DeclarationOrder;


// Parses the XML and replays its events into the Fast Infoset writer. On failure the result is a
// null array and the error text is set; on success the error is left untouched, so callers test
// the text.
QByteArray xmlToOurFastInfoset(const QByteArray &xml, QString *error)
{
    QBuffer in;
    in.setData(xml);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    XmlStreamReader reader(&in);
    FastInfosetStreamWriter writer(&out, nullptr);
    if (!XmlEventCopy::copyEvents(reader, writer, DeclarationOrder::AfterStartTag, error))
        return QByteArray();
    // copyEvents reports trouble on the reading side alone, so the writer has to be asked
    // separately after the copy.
    if (writer.hasError()) {
        *error = QStringLiteral("writer error: ") + writer.errorString();
        return QByteArray();
    }
    return out.data();
}

// The way back: reads Fast Infoset octets and replays them as plain XML. Declarations go before
// the start tag here because the target is the plain writer. Errors are reported as in
// xmlToOurFastInfoset().
QByteArray fastInfosetToOurXml(const QByteArray &finf, QString *error)
{
    QBuffer in;
    in.setData(finf);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    FastInfosetStreamReader reader(&in, nullptr);
    XmlStreamWriter writer(&out);
    if (!XmlEventCopy::copyEvents(reader, writer, DeclarationOrder::BeforeStartTag, error))
        return QByteArray();
    if (writer.hasError()) {
        *error = QStringLiteral("plain writer error");
        return QByteArray();
    }
    return out.data();
}

// Plain XML in and out, without Fast Infoset in between. When a round trip fails, this path shows
// whether the fault lies in the plain classes or in the binary step.
QByteArray xmlToOurXml(const QByteArray &xml, QString *error)
{
    QBuffer in;
    in.setData(xml);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    XmlStreamReader reader(&in);
    XmlStreamWriter writer(&out);
    if (!XmlEventCopy::copyEvents(reader, writer, DeclarationOrder::BeforeStartTag, error))
        return QByteArray();
    if (writer.hasError()) {
        *error = QStringLiteral("plain writer error");
        return QByteArray();
    }
    return out.data();
}

// The document without its document type declaration: neither stream layer
// carries an internal subset, so defaults and entities declared there would
// make the comparison unfair (and Qt's reader rejects some subsets). Quoted
// literals, comments and processing instructions inside it are stepped over.
QByteArray withoutDoctype(const QByteArray &xml)
{
    const qsizetype start = xml.indexOf("<!DOCTYPE");
    if (start < 0)
        return xml;
    // Continues after the nine characters of "<!DOCTYPE".
    qsizetype j = start + 9;
    // Counts open square brackets, so that the ">" of a declaration within the internal subset
    // doesn't end the scan. In <!DOCTYPE a [<!ENTITY x "]>">]> the quoted part is skipped, the
    // next ">" is at depth 1, and the last one, at depth 0, closes the declaration.
    int depth = 0;
    while (j < xml.size()) {
        const char c = xml[j];
        // Stays -1 unless a comment, a processing instruction or a quoted literal starts at j;
        // otherwise it is the position just after that construct.
        qsizetype end = -1;
        if (xml.mid(j, 4) == "<!--")
            end = xml.indexOf("-->", j + 4) + 3;
        else if (xml.mid(j, 2) == "<?")
            end = xml.indexOf("?>", j + 2) + 2;
        else if (c == '"' || c == '\'')
            end = xml.indexOf(c, j + 1) + 1;
        // A missing terminator makes indexOf return -1, so end becomes 2, 1 or 0. As j is at least
        // 9 here, that is told apart from a real end, which lies beyond j.
        if (end >= 0 && end <= j)
            return xml; // unterminated: leave the document to fail on its own
        // Jumps over the whole construct, so brackets, quotes and ">" inside it are not counted.
        if (end > j) {
            j = end;
            continue;
        }
        if (c == '[')
            ++depth;
        else if (c == ']')
            --depth;
        else if (c == '>' && depth == 0)
            return xml.left(start) + xml.mid(j + 1);
        ++j;
    }
    // The input ran out before the declaration closed, so the document is returned unchanged and
    // the parser can report the problem.
    return xml;
}

// Fails with the first differing position and some context around it; a
// plain QCOMPARE of megabyte documents shows nothing useful.
bool sameText(const QByteArray &actual, const QByteArray &expected, QString *where)
{
    if (actual == expected)
        return true;
    // Finds the first octet that differs. If one text is the beginning of the other, i stops at
    // the shorter size, and the sizes in the message explain the difference.
    qsizetype i = 0;
    const qsizetype n = qMin(actual.size(), expected.size());
    while (i < n && actual[i] == expected[i])
        ++i;
    // Starts up to 80 octets earlier, but not before the beginning. The cut may fall inside a
    // UTF-8 character, which affects nothing but the message.
    const qsizetype from = qMax<qsizetype>(0, i - 80);
    *where = QStringLiteral("first difference at octet %1 (sizes %2 and %3)\n actual:   ...%4...\n expected: ...%5...")
                 .arg(i)
                 .arg(actual.size())
                 .arg(expected.size())
                 .arg(QString::fromUtf8(actual.mid(from, 200)), QString::fromUtf8(expected.mid(from, 200)));
    return false;
}

// Like sameText for octets, with the context in hexadecimal.
bool sameOctets(const QByteArray &actual, const QByteArray &expected, QString *where)
{
    if (actual == expected)
        return true;
    qsizetype i = 0;
    const qsizetype n = qMin(actual.size(), expected.size());
    while (i < n && actual[i] == expected[i])
        ++i;
    // 16 octets of lead-in and 48 in total keep the hexadecimal dump short enough to compare by
    // eye.
    const qsizetype from = qMax<qsizetype>(0, i - 16);
    *where = QStringLiteral("first difference at octet %1 (sizes %2 and %3)\n actual:   ...%4\n expected: ...%5")
                 .arg(i)
                 .arg(actual.size())
                 .arg(expected.size())
                 .arg(QString::fromLatin1(actual.mid(from, 48).toHex(' ')),
                      QString::fromLatin1(expected.mid(from, 48).toHex(' ')));
    return false;
}

// The fixed corpus: real XML documents that Debian packages install. The
// test setup installs shared-mime-info and fontconfig-config; the others are
// used when present.
QStringList corpusPaths()
{
    return {
        QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),              // shared-mime-info
        QStringLiteral("/etc/fonts/fonts.conf"),                                      // fontconfig-config
        QStringLiteral("/usr/share/fontconfig/conf.avail/10-hinting-slight.conf"),    // fontconfig-config
        QStringLiteral("/usr/share/fontconfig/conf.avail/30-metric-aliases.conf"),    // fontconfig-config
        QStringLiteral("/usr/share/fontconfig/conf.avail/35-lang-normalize.conf"),    // fontconfig-config
        QStringLiteral("/usr/share/fontconfig/conf.avail/45-latin.conf"),             // fontconfig-config
        QStringLiteral("/usr/share/fontconfig/conf.avail/60-latin.conf"),             // fontconfig-config
        QStringLiteral("/usr/share/fontconfig/conf.avail/65-nonlatin.conf"),          // fontconfig-config
        QStringLiteral("/usr/share/fontconfig/conf.avail/90-synthetic.conf"),         // fontconfig-config
        QStringLiteral("/usr/share/xml/iso-codes/iso_4217.xml"),                      // iso-codes
        QStringLiteral("/usr/share/xml/iso-codes/iso_3166-1.xml"),                    // iso-codes
        QStringLiteral("/usr/share/xml/iso-codes/iso_639-2.xml"),                     // iso-codes
        QStringLiteral("/usr/share/xml/schema/xml-core/catalog.xml"),                 // xml-core
    };
}

// The bare file name serves as the row name in the test output, so paths added to the list should
// differ in their file names. The Java jobs are keyed by the full path instead.
QString corpusTag(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Small untyped documents for the byte-exact comparison. Texts avoid entity
// references: a SAX parser splits the text around them, Qt's reader does not.
QList<QPair<QByteArray, QByteArray>> untypedDocuments()
{
    // The list is built once for the Java jobs and again for the test rows, and the names link the
    // two. They must therefore be unique and the same on each call.
    QList<QPair<QByteArray, QByteArray>> docs;
    // Lengths 31 and 32 are both used repeatedly in values and texts below, so the octet
    // comparison shows whether the two encoders treat repeats alike on either side of 32.
    const QByteArray v31(31, 'v');
    const QByteArray v32(32, 'w');
    docs << qMakePair(QByteArray("empty root"), QByteArray("<a/>"))
         << qMakePair(QByteArray("nested same name"), QByteArray("<a><a/></a>"))
         << qMakePair(QByteArray("three levels closed at once"), QByteArray("<a><b><c/></b></a>"))
         << qMakePair(QByteArray("declaration and outer whitespace"),
                      QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<r>\n</r>\n"))
         << qMakePair(QByteArray("element names reused"),
                      QByteArray("<r><item/><item/><other/><item><other/></item></r>"))
         << qMakePair(QByteArray("attributes"),
                      QByteArray("<r a=\"1\" b=\"two\"><e a=\"1\" c=\"\"/><e b=\"two\" a=\"x &amp; &lt;y&gt;\"/></r>"))
         << qMakePair(QByteArray("attribute value of 31 repeated"),
                      "<r><e v=\"" + v31 + "\"/><e v=\"" + v31 + "\"/><f w=\"" + v31 + "\"/></r>")
         << qMakePair(QByteArray("attribute value of 32 repeated"),
                      "<r><e v=\"" + v32 + "\"/><e v=\"" + v32 + "\"/><f w=\"" + v32 + "\"/></r>")
         << qMakePair(QByteArray("text repeated"),
                      QByteArray("<r><t>hello</t><t>hello</t><t>" + QByteArray(31, 't') + "</t><t>"
                                 + QByteArray(31, 't') + "</t><t>" + QByteArray(32, 'u') + "</t><t>"
                                 + QByteArray(32, 'u') + "</t></r>"))
         << qMakePair(QByteArray("indented mixed content"),
                      QByteArray("<r>\n  <a>x</a>\n  <b/>\n  <a>y<b/>z</a>\n</r>"))
         << qMakePair(QByteArray("comments"),
                      QByteArray("<!--top--><r><!-- inner --><!----><!--inner--><!-- inner --></r><!--end-->"))
         << qMakePair(QByteArray("processing instructions"),
                      QByteArray("<?top data?><r><?pi?><?pi data?><?other x y?><?pi data?></r>"))
         << qMakePair(QByteArray("prefixed namespaces"),
                      QByteArray("<p:r xmlns:p=\"urn:p\" xmlns:q=\"urn:q\"><q:e p:a=\"1\" q:b=\"2\"/>"
                                 "<p:e/><q:e q:b=\"2\"/></p:r>"))
         << qMakePair(QByteArray("default namespace"),
                      QByteArray("<r xmlns=\"urn:d\"><e/><f xmlns=\"urn:other\"><e/></f><e/></r>"))
         << qMakePair(QByteArray("default namespace undeclared"),
                      QByteArray("<r xmlns=\"urn:d\"><e xmlns=\"\"><g/></e><e/></r>"))
         << qMakePair(QByteArray("prefix rebound in a child"),
                      QByteArray("<p:r xmlns:p=\"urn:one\"><p:e xmlns:p=\"urn:two\"><p:g/></p:e><p:e/></p:r>"))
         << qMakePair(QByteArray("xml prefix"),
                      QByteArray("<r xml:lang=\"en\"><e xml:space=\"preserve\"> x </e></r>"))
         // Characters outside the BMP only in attribute values: a SAX parser
         // reports text in pieces around them.
         << qMakePair(QByteArray("unicode"),
                      QByteArray("<r t=\"\xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80\"><e>Gr\xc3\xbc\xc3\x9f"
                                 "e \xe6\x97\xa5\xe6\x9c\xac</e><e s=\"\xf0\x9f\x98\x80\">\xe2\x82\xac</e>"
                                 "<\xc3\xa9l\xc3\xa9ment/></r>"))
         << qMakePair(QByteArray("cdata section"), QByteArray("<r><![CDATA[a<b & c]]><e/><![CDATA[x]]></r>"));

    // Index forms beyond one octet: 40 element names, 70 attribute values, 20 texts.
    QByteArray names("<r>");
    // Forty different names come first, then a late one and an early one again, so that both a
    // high and a low index have to be written for a name already seen.
    for (int i = 0; i < 40; ++i)
        names += "<n" + QByteArray::number(i) + "/>";
    names += "<n35/><n3/></r>";
    docs << qMakePair(QByteArray("many element names"), names);
    QByteArray values("<r>");
    // Seventy different values, then value66 and value2 again, which repeats the check for
    // attribute values at higher indexes.
    for (int i = 0; i < 70; ++i)
        values += "<e v=\"value" + QByteArray::number(i) + "\"/>";
    values += "<e v=\"value66\"/><e v=\"value2\"/></r>";
    docs << qMakePair(QByteArray("many attribute values"), values);
    QByteArray texts("<r>");
    // The same for element text: twenty different texts, followed by a late and an early repeat.
    for (int i = 0; i < 20; ++i)
        texts += "<t>text" + QByteArray::number(i) + "</t>";
    texts += "<t>text17</t><t>text1</t></r>";
    docs << qMakePair(QByteArray("many texts"), texts);

    // Length forms beyond one octet: long names, long values, long text.
    const QByteArray longName = "e" + QByteArray(70, 'n');
    // Together with the name of 71 octets and the text of 710 octets built below, this gives three
    // quite different lengths in one document. The long name also serves as attribute name and as
    // a second, empty element.
    const QByteArray longValue(300, 'x');
    QByteArray longText;
    for (int i = 0; i < 30; ++i)
        longText += "line " + QByteArray::number(i) + " of a long text, ";
    docs << qMakePair(QByteArray("long names, values and text"),
                      "<r><" + longName + " " + longName + "=\"" + longValue + "\">" + longText + "</" + longName
                          + "><" + longName + "/></r>");
    return docs;
}

// Typed attribute values: each row is written through writeAttributeValue on
// the root and a child element.
struct TypedCase
{
    // Serves as row name and as key for the stored output and the Java job, so it must be unique
    // within the list.
    QByteArray tag;
    QVariant value;
};

QList<TypedCase> typedCases()
{
    // Several values sit where a wrong conversion would show: 4000000000 doesn't fit an int, 65000
    // doesn't fit a short, and -9007199254740993 is one step beyond 2^53, so a detour through
    // double would change it. The byte array has an explicit length because it contains a zero
    // octet.
    return {
        {"int", QVariant(int(5))},
        {"negative int", QVariant(int(-123456))},
        {"int limits", QVariant(std::numeric_limits<int>::min())},
        {"uint above int range", QVariant(uint(4000000000u))},
        {"short", QVariant::fromValue<short>(short(-300))},
        {"ushort above short range", QVariant::fromValue<ushort>(ushort(65000))},
        {"long long", QVariant(qlonglong(-9007199254740993LL))},
        {"ulonglong above long range", QVariant(qulonglong(18446744073709551000ULL))},
        {"double", QVariant(1.5)},
        {"double 0.1", QVariant(0.1)},
        {"double huge", QVariant(-1e300)},
        {"double tiny", QVariant(4.9e-324)},
        {"float", QVariant(2.5f)},
        {"float third", QVariant(1.0f / 3.0f)},
        {"bool true", QVariant(true)},
        {"bool false", QVariant(false)},
        {"uuid", QVariant(QUuid(QStringLiteral("{6f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}")))},
        {"bytes", QVariant(QByteArray("Hello, binary\x00\x01\xff", 16))},
        {"bytes empty", QVariant(QByteArray())},
        {"string", QVariant(QStringLiteral("plain text"))},
    };
}

// Takes the writer interface, so the same calls can produce both the Fast Infoset document and the
// plain XML it is compared with. The value appears twice because a repeated value may be encoded
// differently from a first one.
void writeTypedDocument(IXmlStreamWriter &w, const QVariant &value)
{
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("doc"));
    w.writeAttributeValue(QStringLiteral("v"), value);
    // An ordinary attribute straight after the typed one shows that reading continues at the right
    // place once the typed value ends.
    w.writeAttribute(QStringLiteral("plain"), QStringLiteral("p"));
    w.writeStartElement(QStringLiteral("item"));
    w.writeAttributeValue(QStringLiteral("v"), value);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
}

// Events of a canonical document, one string each, with attribute values kept
// apart so that numbers can be compared by value.
struct Event
{
    QString what;
    QString value;
    bool operator==(const Event &) const = default;
};

// Flattens a document into a list that can be compared by position. This relies on canonical
// input, where attributes have a fixed order. Comments and processing instructions are left out.
QList<Event> canonicalEvents(const QByteArray &xml)
{
    QList<Event> events;
    QXmlStreamReader r(xml);
    // atEnd() also turns true after an error, so malformed input ends the loop as well.
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            events.append({QStringLiteral("start ") + r.qualifiedName().toString(), QString()});
            for (const QXmlStreamAttribute &a : r.attributes())
                events.append({QStringLiteral("attribute ") + a.qualifiedName().toString(), a.value().toString()});
            break;
        case QXmlStreamReader::EndElement:
            // An end event carries no name: the start events before it already settle which
            // element it closes.
            events.append({QStringLiteral("end"), QString()});
            break;
        case QXmlStreamReader::Characters:
            events.append({QStringLiteral("text"), r.text().toString()});
            break;
        default:
            break;
        }
    }
    // An error becomes an event of its own, so a document that breaks off doesn't look equal to a
    // complete one.
    if (r.hasError())
        events.append({QStringLiteral("error"), r.errorString()});
    return events;
}

// Equal texts, or both numbers of the same value in the value's own precision.
bool sameValue(const QString &a, const QString &b, QMetaType::Type type)
{
    if (a == b)
        return true;
    // Two programs may print one number differently, such as 1e300 and 1.0E300, so differing texts
    // get a second chance as numbers. Both must parse completely.
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA);
    const double db = b.toDouble(&okB);
    if (!okA || !okB)
        return false;
    // A float has to be compared after narrowing. "0.33333334" and "0.333333343" are different
    // doubles but the same float, the one nearest to a third.
    if (type == QMetaType::Float)
        return float(da) == float(db);
    if (type == QMetaType::Double)
        return da == db;
    // For other types different texts mean different values: an int written as "5.0" doesn't count
    // as "5".
    return false;
}

// A device whose writes fail after `capacity` octets, either outright (-1)
// or as a short write.
class FailingDevice : public QIODevice
{
public:
    // The capacity is the total number of octets accepted over the life of the device, not a limit
    // for a single write.
    FailingDevice(qint64 capacity, bool shortWrites)
        : m_capacity(capacity), m_short(shortWrites) {}

protected:
    // The device exists for writing, so reads fail.
    qint64 readData(char *, qint64) override { return -1; }
    // With a capacity of 1500 and short writes, a first block of 1000 is taken whole, a second is
    // cut to 500, and the next fails. Without short writes the second block is refused outright.
    qint64 writeData(const char *, qint64 len) override
    {
        const qint64 room = m_capacity - m_written;
        if (room >= len) {
            m_written += len;
            return len;
        }
        // A refused block leaves the count unchanged, so a later, smaller block may still fit and
        // succeed. A writer must therefore remember the first failure instead of judging by its
        // last write.
        if (!m_short || room <= 0)
            return -1;
        // Takes what still fits; the count then equals the capacity, and the next block gets -1.
        m_written += room;
        return room;
    }

private:
    qint64 m_capacity;
    qint64 m_written = 0;
    bool m_short;
};

} // namespace

// initTestCase() runs before the other tests and fills the members they share: the corpus, our
// typed output and the finished Java jobs. The tests only read them, so their order doesn't
// matter, but a new comparison with Java needs its job added there.
class tst_FastInfosetOracle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void byteExactAgainstJava_data();
    void byteExactAgainstJava();

    void typedValuesDecodedByJava_data();
    void typedValuesDecodedByJava();

    void corpusFromJavaReadBack_data();
    void corpusFromJavaReadBack();

    void corpusRoundTrips_data();
    void corpusRoundTrips();

    void failingDeviceReportsError_data();
    void failingDeviceReportsError();

private:
    // Holds the input and output files of the Java jobs. It is removed together with the test
    // object, so the outputs stay readable while the tests run.
    QTemporaryDir m_dir;
    // Empty when the peer can be used, otherwise the reason shown when a test is skipped. The
    // xmllint text below works the same way.
    QString m_javaMissing;
    QString m_xmllintMissing;
    // The keys start with "untyped/", "typed/" or "corpus/", which keeps equal names from
    // different groups apart. Corpus keys continue with the full path, not with the row name.
    QHash<QByteArray, JavaFastInfoset::Job> m_jobs; // by row tag
    QHash<QByteArray, QByteArray> m_typedOurs;      // our typed output, by row tag
    QHash<QString, QByteArray> m_corpus;            // document without doctype, by path
};

void tst_FastInfosetOracle::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_javaMissing = JavaFastInfoset::unavailableReason();
    m_xmllintMissing = XmlCanonical::unavailableReason();
    if (!m_javaMissing.isEmpty())
        qWarning("Java peer missing, oracle comparisons skip: %s", qPrintable(m_javaMissing));

    // Loads the corpus even without Java, because corpusRoundTrips() doesn't need it. A file that
    // can't be opened is left out, and its rows skip later.
    for (const QString &path : corpusPaths()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            m_corpus.insert(path, withoutDoctype(f.readAll()));
    }
    if (!m_javaMissing.isEmpty())
        return;

    // Every conversion the tests need runs here, several JVMs at once.
    QList<JavaFastInfoset::Job> jobs;
    QList<QByteArray> tags;
    // Files are named by a running number, since the tags contain spaces, commas and slashes.
    int n = 0;
    // Writes one input file and queues the job for it. Job and tag are appended together, so the
    // same index finds both after the run.
    auto add = [&](const QByteArray &tag, const QString &tool, const QByteArray &input, const char *suffix) {
        const QString base = m_dir.filePath(QString::number(n++));
        // The tool name decides the input format: XML_SAX_FI turns XML into Fast Infoset, and the
        // other tool goes the opposite way.
        const QString in = base + QLatin1String(tool == QLatin1String("XML_SAX_FI") ? ".xml" : ".finf");
        QVERIFY(JavaFastInfoset::writeAll(in, input));
        jobs.append({tool, in, base + QLatin1String(suffix)});
        tags.append(tag);
    };
    for (const auto &doc : untypedDocuments())
        add("untyped/" + doc.first, QStringLiteral("XML_SAX_FI"), doc.second, ".out.finf");
    // For typed values the direction is reversed: our writer encodes first, and Java has to decode
    // the result.
    for (const TypedCase &c : typedCases()) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        FastInfosetStreamWriter writer(&out, nullptr);
        writeTypedDocument(writer, c.value);
        QVERIFY2(!writer.hasError(), qPrintable(c.tag + ": " + writer.errorString()));
        // Kept so that a failed Java job can be reported along with the octets that caused it.
        m_typedOurs.insert(c.tag, out.data());
        add("typed/" + c.tag, QStringLiteral("FI_SAX_XML"), out.data(), ".out.xml");
    }
    for (auto it = m_corpus.cbegin(); it != m_corpus.cend(); ++it)
        add("corpus/" + it.key().toUtf8(), QStringLiteral("XML_SAX_FI"), it.value(), ".out.finf");

    // The jobs are copied into the map after the run and not before, because the outcome is
    // recorded in the list passed here. The list must also keep its order, as tags[i] names
    // jobs[i].
    JavaFastInfoset::runJobs(jobs);
    for (qsizetype i = 0; i < jobs.size(); ++i)
        m_jobs.insert(tags[i], jobs[i]);
}

// Uses the document name as row name; the test looks up its Java job by that name.
void tst_FastInfosetOracle::byteExactAgainstJava_data()
{
    QTest::addColumn<QByteArray>("xml");
    for (const auto &doc : untypedDocuments())
        QTest::newRow(doc.first.constData()) << doc.second;
}

// Untyped documents: our writer, fed by replaying the parsed XML, produces
// the very octets the Java encoder produces for the same XML.
void tst_FastInfosetOracle::byteExactAgainstJava()
{
    if (!m_javaMissing.isEmpty())
        VH_SKIP_MISSING(m_javaMissing);
    QFETCH(QByteArray, xml);
    const JavaFastInfoset::Job job = m_jobs.value("untyped/" + QByteArray(QTest::currentDataTag()));
    // The output file is read only once the job is known to have succeeded; otherwise the Java
    // error text would be hidden behind a comparison with missing data.
    QVERIFY2(job.ok, qPrintable(job.error));
    const QByteArray expected = JavaFastInfoset::readAll(job.output);

    QString error;
    const QByteArray ours = xmlToOurFastInfoset(xml, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString where;
    QVERIFY2(sameOctets(ours, expected, &where), qPrintable(where));

    // Our reader reads the Java octets to the same canonical document.
    if (m_xmllintMissing.isEmpty()) {
        // This second part needs xmllint, but the octet comparison above doesn't. Without xmllint
        // the test therefore still passes on the octets instead of being skipped.
        const QByteArray back = fastInfosetToOurXml(expected, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QString canonError;
        const QByteArray reference = XmlCanonical::canonicalize(xml, &canonError);
        // canonicalize signals failure by a null array, which is why isNull() is tested here
        // rather than isEmpty().
        QVERIFY2(!reference.isNull(), qPrintable(canonError));
        const QByteArray actual = XmlCanonical::canonicalize(back, &canonError);
        // Adds the XML we produced to the message, since a parser error alone wouldn't show what
        // our writer got wrong.
        QVERIFY2(!actual.isNull(), qPrintable(canonError + "\n" + QString::fromUtf8(back)));
        QCOMPARE(actual, reference);
    }
}

// Row names come from the same list that initTestCase() used for its jobs and stored octets.
void tst_FastInfosetOracle::typedValuesDecodedByJava_data()
{
    QTest::addColumn<QVariant>("value");
    for (const TypedCase &c : typedCases())
        QTest::newRow(c.tag.constData()) << c.value;
}

// Typed attribute values: our reader reads them back, and the Java decoder
// turns our encoded values into the same document our plain writer makes of
// the same calls.
void tst_FastInfosetOracle::typedValuesDecodedByJava()
{
    QFETCH(QVariant, value);
    const QByteArray tag(QTest::currentDataTag());

    // Our own reader gets the same values back, on both elements.
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        FastInfosetStreamWriter writer(&out, nullptr);
        writeTypedDocument(writer, value);
        QVERIFY2(!writer.hasError(), qPrintable(writer.errorString()));
        QBuffer in;
        in.setData(out.data());
        in.open(QIODevice::ReadOnly);
        FastInfosetStreamReader reader(&in, nullptr);
        int elements = 0;
        while (reader.readNextStartElement()) {
            ++elements;
            // Compared as text, because the reader may return another type than the one written,
            // and what counts is that the value prints the same.
            QCOMPARE(kvr_variantToString(reader.attributeValue(QStringLiteral("v"))), kvr_variantToString(value));
            // The attribute is written on the root alone. On the child it must be absent, so a
            // reader that kept attributes from the previous element would fail here.
            QCOMPARE(reader.attributeValue(QStringLiteral("plain")).toString(),
                     elements == 1 ? QStringLiteral("p") : QString());
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        // Guards against a loop that ended early or never ran, in which case the comparisons
        // inside would prove nothing.
        QCOMPARE(elements, 2);
    }

    // Placed after the block above so that our own reader is checked even on a machine without
    // Java.
    if (!m_javaMissing.isEmpty())
        VH_SKIP_MISSING(m_javaMissing);
    VH_REQUIRE_XMLLINT();
    const JavaFastInfoset::Job job = m_jobs.value("typed/" + tag);
    QVERIFY2(job.ok, qPrintable(job.error + "\nour octets: " + m_typedOurs.value(tag).toHex(' ')));

    QBuffer plain;
    plain.open(QIODevice::WriteOnly);
    XmlStreamWriter plainWriter(&plain);
    // Makes the reference from the same calls with the plain writer, so both documents should have
    // the same elements and attributes and can differ at most in how a value is printed.
    writeTypedDocument(plainWriter, value);
    QVERIFY(!plainWriter.hasError());

    QString error;
    const QByteArray javaCanonical = XmlCanonical::canonicalize(JavaFastInfoset::readAll(job.output), &error);
    QVERIFY2(!javaCanonical.isNull(), qPrintable(error));
    const QByteArray plainCanonical = XmlCanonical::canonicalize(plain.data(), &error);
    QVERIFY2(!plainCanonical.isNull(), qPrintable(error));

    // The canonical texts aren't compared directly, because a number may be spelled in two ways.
    // As events, names stay strict while values go through sameValue().
    const QList<Event> java = canonicalEvents(javaCanonical);
    const QList<Event> expected = canonicalEvents(plainCanonical);
    // Must come before the loop, which indexes both lists by the size of the first.
    QCOMPARE(java.size(), expected.size());
    // The type of the original value decides how far numbers may differ in spelling: float
    // precision, double precision, or not at all.
    const auto type = QMetaType::Type(value.metaType().id());
    for (qsizetype i = 0; i < java.size(); ++i) {
        QCOMPARE(java[i].what, expected[i].what);
        QVERIFY2(sameValue(java[i].value, expected[i].value, type),
                 qPrintable(QStringLiteral("%1: Java read \"%2\", plain XML has \"%3\"")
                                .arg(java[i].what, java[i].value, expected[i].value)));
    }
}

// Adds a row for each path, installed or not, so that a missing document appears as a skipped row
// in the output instead of vanishing.
void tst_FastInfosetOracle::corpusFromJavaReadBack_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : corpusPaths())
        QTest::newRow(qPrintable(corpusTag(path))) << path;
}

// Real documents encoded by the Java library: our reader, replayed into our
// plain writer, gives the original's canonical form.
void tst_FastInfosetOracle::corpusFromJavaReadBack()
{
    QFETCH(QString, path);
    if (!m_corpus.contains(path))
        VH_SKIP_MISSING(QStringLiteral("%1 is not installed").arg(path));
    if (!m_javaMissing.isEmpty())
        VH_SKIP_MISSING(m_javaMissing);
    VH_REQUIRE_XMLLINT();
    // Looks the job up by full path, as initTestCase() stored it, and not by the name of the
    // current row.
    const JavaFastInfoset::Job job = m_jobs.value("corpus/" + path.toUtf8());
    QVERIFY2(job.ok, qPrintable(job.error));

    QString error;
    // The reference is made from the document without its doctype, which is the same input the
    // Java encoder received.
    const QByteArray reference = XmlCanonical::canonicalize(m_corpus.value(path), &error);
    QVERIFY2(!reference.isNull(), qPrintable(error));
    // The error text is checked next rather than the returned array, since fastInfosetToOurXml()
    // sets it whenever it gives up.
    const QByteArray ours = fastInfosetToOurXml(JavaFastInfoset::readAll(job.output), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QByteArray canonical = XmlCanonical::canonicalize(ours, &error);
    QVERIFY2(!canonical.isNull(), qPrintable(error));
    QString where;
    QVERIFY2(sameText(canonical, reference, &where), qPrintable(where));
}

void tst_FastInfosetOracle::corpusRoundTrips_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("throughFastInfoset");
    for (const QString &path : corpusPaths()) {
        // Two rows per document, told apart by the prefix. If both fail, the plain classes are the
        // first place to look; if just the second does, it is the Fast Infoset step.
        QTest::addRow("plain %s", qPrintable(corpusTag(path))) << path << false;
        QTest::addRow("fast infoset %s", qPrintable(corpusTag(path))) << path << true;
    }
}

// Our own classes alone: plain reader to plain writer, and plain reader to our
// Fast Infoset writer to our reader to the plain writer, keep the canonical form.
void tst_FastInfosetOracle::corpusRoundTrips()
{
    QFETCH(QString, path);
    QFETCH(bool, throughFastInfoset);
    if (!m_corpus.contains(path))
        VH_SKIP_MISSING(QStringLiteral("%1 is not installed").arg(path));
    // Java plays no part here, so xmllint and the document itself are the only requirements.
    VH_REQUIRE_XMLLINT();
    const QByteArray original = m_corpus.value(path);

    QString error;
    const QByteArray reference = XmlCanonical::canonicalize(original, &error);
    QVERIFY2(!reference.isNull(), qPrintable(error));
    QByteArray result;
    if (throughFastInfoset) {
        const QByteArray finf = xmlToOurFastInfoset(original, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Checks the identification and version octets at the start of a Fast Infoset document.
        // Without this, a writer that put out plain XML might go unnoticed until the reader
        // failed.
        QVERIFY(finf.startsWith(QByteArray::fromHex("e0000001")));
        result = fastInfosetToOurXml(finf, &error);
    } else {
        result = xmlToOurXml(original, &error);
    }
    // One check serves both branches; in the first one it covers the way back, as the way there
    // was checked above.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QByteArray canonical = XmlCanonical::canonicalize(result, &error);
    QVERIFY2(!canonical.isNull(), qPrintable(error));
    QString where;
    QVERIFY2(sameText(canonical, reference, &where), qPrintable(where));
}

void tst_FastInfosetOracle::failingDeviceReportsError_data()
{
    // The columns give the device its capacity and failure mode; expectError is what the writer
    // must report at the end.
    QTest::addColumn<bool>("fastInfoset");
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<bool>("shortWrites");
    QTest::addColumn<bool>("expectError");
    // The document is a few kilobytes, more than one output block.
    for (bool fi : {true, false}) {
        const QByteArray kind = fi ? "fast infoset" : "plain";
        QTest::addRow("%s refuses everything", kind.constData()) << fi << qint64(0) << false << true;
        // Eight octets let the very first output through at most, so the failure comes while
        // elements are being written.
        QTest::addRow("%s refuses after the header", kind.constData()) << fi << qint64(8) << false << true;
        // A short write returns a positive number, so a writer that looks for -1 alone would miss
        // it. This row and the next share the capacity and differ in the failure mode.
        QTest::addRow("%s short write mid-document", kind.constData()) << fi << qint64(1500) << true << true;
        QTest::addRow("%s fails mid-document", kind.constData()) << fi << qint64(1500) << false << true;
        // The counter-check: 1048576 octets hold the whole document, so a writer that reported an
        // error regardless would fail here.
        QTest::addRow("%s room for everything", kind.constData()) << fi << qint64(1 << 20) << false << false;
    }
}

// A save to a full disk must not look like a success.
void tst_FastInfosetOracle::failingDeviceReportsError()
{
    QFETCH(bool, fastInfoset);
    QFETCH(qint64, capacity);
    QFETCH(bool, shortWrites);
    QFETCH(bool, expectError);

    // Declared before the writer and so destroyed after it; the writer keeps a pointer to the
    // device.
    FailingDevice device(capacity, shortWrites);
    QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Held through the interface, so both writers go through exactly the same calls below.
    std::unique_ptr<IXmlStreamWriter> writer;
    if (fastInfoset)
        writer = std::make_unique<FastInfosetStreamWriter>(&device, nullptr);
    else
        writer = std::make_unique<XmlStreamWriter>(&device);
    writer->writeStartDocument();
    writer->writeStartElement(QStringLiteral("DesignDocument"));
    // The number in the name makes each value different, so the output keeps growing even if a
    // writer shortens repeated values. No error is checked in the loop: the writer has to tolerate
    // further calls after a failure.
    for (int i = 0; i < 400; ++i) {
        writer->writeStartElement(QStringLiteral("Shape"));
        writer->writeAttribute(QStringLiteral("name"), QStringLiteral("Rectangle %1 with a long name").arg(i));
        writer->writeAttributeValue(QStringLiteral("x"), QVariant(i * 1.25));
        writer->writeEndElement();
    }
    writer->writeEndElement();
    writer->writeEndDocument();
    // Asked after the end of the document, when buffered output should have reached the device. An
    // error from the middle must still be reported at this point.
    QCOMPARE(writer->hasError(), expectError);
}

// No GUI classes are used here, so a core application is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(tst_FastInfosetOracle)
#include "tst_fastinfosetoracle.moc"
