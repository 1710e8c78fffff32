/*
 * Checks that a design document keeps its content when it is saved and reopened, as XML and as
 * Fast Infoset. In the tests on meta trees, the saved bytes go through reopenAsXml, which loads
 * them into a new tree and writes that tree as XML; the result must equal the first XML byte for
 * byte, and firstDifference only words the failure. The Fast Infoset input comes from
 * StyleObjectMetaWriter, from the Java library, or from typedFastInfoset, which re-encodes XML
 * with typed attribute values. The tests build their own trees and temporary directories, so they
 * share no state and can run in any order.
 */
#include "RandomDesign.h"

#include "../../kavrin/xml/JavaFastInfoset.h"

#include "design/format/StyleObjectMetaReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace DesignTest;

namespace {

// Saves the bytes, opens them into a fresh meta tree and gives that tree's XML.
QByteArray reopenAsXml(const QByteArray &bytes, QString *error, QByteArray *fastInfoset = nullptr)
{
    // The reader loads from a path, so the bytes have to go through a real file. The directory and
    // the file in it are removed when the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.design");
    if (!JavaFastInfoset::writeAll(path, bytes)) {
        *error = "cannot write";
        return QByteArray();
    }
    StyleObjectTreeMeta tree;
    StyleObjectMetaReader reader(&tree, nullptr);
    if (!reader.load(path)) {
        *error = reader.errorString();
        return QByteArray();
    }
    // An open update bracket sets the error but does not stop the function: XML is still returned.
    // Callers therefore have to check the error before they look at the text.
    if (tree.updateCount() != 0)
        *error = "update bracket left open";
    StyleObjectMetaWriter writer(&tree, 0);
    if (fastInfoset)
        *fastInfoset = saveToBytes(writer, true);
    return saveToBytes(writer, false);
}

// Empty when equal, else the first line that differs in both texts.
QString firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i);
        const QByteArray y = b.value(i);
        // Both lines go into one arg() call, which replaces its markers in a single pass. With
        // separate calls, a "%3" inside the document text would be taken for a marker.
        if (x != y)
            return QString("line %1:\nexpected %2\nactual   %3").arg(i + 1).arg(QString::fromUtf8(x), QString::fromUtf8(y));
    }
    return QString();
}

// The XML again as Fast Infoset, with every value that reads as a boolean,
// uuid, integer or real stored typed instead of as text.
QByteArray typedFastInfoset(const QByteArray &xml)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Kavrin::FastInfosetStreamWriter writer(&buffer, nullptr);
    QXmlStreamReader reader(xml);
    writer.writeStartDocument();
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            writer.writeStartElement(reader.name().toString());
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                const QString text = attribute.value().toString();
                bool isInt = false;
                bool isReal = false;
                const int integer = text.toInt(&isInt);
                const double real = text.toDouble(&isReal);
                QVariant value(text);
                // The order of the tests decides the type. "100" parses as integer and as real and
                // must become an integer, while "0.5" fails toInt and becomes a real, as does a
                // whole number too large for int. Only the 36-character uuid form without braces
                // counts, and a null uuid stays text.
                if (text == QLatin1String("true") || text == QLatin1String("false"))
                    value = QVariant(text == QLatin1String("true"));
                else if (text.size() == 36 && !QUuid::fromString(text).isNull())
                    value = QVariant(QUuid::fromString(text));
                else if (isInt)
                    value = QVariant(integer);
                else if (isReal)
                    value = QVariant(real);
                writer.writeAttributeValue(attribute.name().toString(), value);
            }
            break;
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // The indentation between elements arrives as whitespace-only text and is dropped, so
            // the Fast Infoset holds none of it.
            if (!reader.isWhitespace())
                writer.writeCharacters(reader.text().toString());
            break;
        default:
            break;
        }
    }
    writer.writeEndDocument();
    // The condition covers both error checks, since ?: binds more weakly than ||. An empty result
    // means that parsing or writing failed, and the caller tests for that.
    return reader.hasError() || writer.hasError() ? QByteArray() : bytes;
}

} // namespace

class tst_DesignRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void randomDocuments_data();
    void randomDocuments();
    void plainDocument();
    void javaEncodedFileOpens();
    void typedValuesReadAsTheirText();
};

void tst_DesignRoundTrip::randomDocuments_data()
{
    QTest::addColumn<quint32>("seed");
    // The seed is part of the row name, so a failing document can be run alone, for instance as
    // "randomDocuments:seed 7".
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void tst_DesignRoundTrip::randomDocuments()
{
    QFETCH(quint32, seed);
    StyleObjectTreeMeta tree;
    RandomDesign(seed).build(&tree);
    StyleObjectMetaWriter writer(&tree, 0);
    bool ok = false;
    const QByteArray xml = saveToBytes(writer, false, &ok);
    QVERIFY(ok);
    const QByteArray finf = saveToBytes(writer, true, &ok);
    QVERIFY(ok);

    QString error;
    QByteArray finfAgain;
    const QByteArray fromXml = reopenAsXml(xml, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(fromXml == xml, qPrintable(firstDifference(xml, fromXml)));
    // Both encodings are measured against the same XML, so a value lost only in Fast Infoset shows
    // up here even when the XML path passed.
    const QByteArray fromFastInfoset = reopenAsXml(finf, &error, &finfAgain);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(fromFastInfoset == xml, qPrintable(firstDifference(xml, fromFastInfoset)));
    // Equal XML does not prove equal Fast Infoset, where the stored type of a value matters too,
    // so the second binary save is compared with the first as well.
    QCOMPARE(finfAgain, finf);
}

void tst_DesignRoundTrip::plainDocument()
{
    StyleObjectTree tree;
    buildReferenceDocument(&tree);
    StyleObjectWriter writer(&tree, 0);
    const QByteArray xml = saveToBytes(writer, false);
    for (bool compressed : {false, true}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.design");
        QVERIFY(writer.save(path, compressed));
        StyleObjectTree reopened;
        StyleObjectReader reader(&reopened);
        QVERIFY2(reader.load(path), qPrintable(reader.errorString()));
        StyleObjectWriter again(&reopened, 0);
        const QByteArray reread = saveToBytes(again, false);
        QVERIFY2(reread == xml, qPrintable(firstDifference(xml, reread)));
    }
}

// The Java library stores every attribute as text: the reader's text path
// (uuids, Base64 content) must give the same document as the typed one.
void tst_DesignRoundTrip::javaEncodedFileOpens()
{
    VH_REQUIRE_JAVA_FASTINFOSET();
    QTemporaryDir dir;
    QList<QByteArray> xmls;
    QList<JavaFastInfoset::Job> jobs;
    // Seed 0 selects the reference document instead of a random one. The seed also names the
    // files, so each one may appear only once in this list.
    for (quint32 seed : {0u, 7u, 11u}) {
        StyleObjectTreeMeta tree;
        if (seed == 0)
            buildReferenceDocument(&tree);
        else
            RandomDesign(seed).build(&tree);
        xmls.append(metaXml(&tree));
        const QString in = dir.filePath(QString("doc%1.xml").arg(seed));
        QVERIFY(JavaFastInfoset::writeAll(in, xmls.last()));
        jobs.append(JavaFastInfoset::Job("XML_SAX_FI", in, dir.filePath(QString("doc%1.design").arg(seed))));
    }
    JavaFastInfoset::runJobs(jobs);
    // jobs and xmls were filled in the same loop, so index i means the same document in both.
    for (int i = 0; i < jobs.size(); ++i) {
        QVERIFY2(jobs[i].ok, qPrintable(jobs[i].error));
        const QByteArray finf = JavaFastInfoset::readAll(jobs[i].output);
        // A Fast Infoset document starts with E0 00 and version 00 01. The length 4 is given
        // because the zero bytes would otherwise end the string after the first byte.
        QVERIFY(finf.startsWith(QByteArray("\xE0\x00\x00\x01", 4)));
        QString error;
        const QByteArray reopened = reopenAsXml(finf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(reopened == xmls[i], qPrintable(firstDifference(xmls[i], reopened)));
    }
}

// Values stored typed (reals, integers, booleans, uuids) open into the same
// document as their text, the edges of the real range included.
void tst_DesignRoundTrip::typedValuesReadAsTheirText()
{
    QList<QByteArray> xmls;
    {
        StyleObjectTreeMeta tree;
        buildReferenceDocument(&tree);
        xmls.append(metaXml(&tree));
    }
    {
        StyleObjectTreeMeta tree;
        RandomDesign(5).build(&tree);
        xmls.append(metaXml(&tree));
    }
    {
        StyleObjectTreeMeta tree;
        tree.reset();
        StyleObject *board = tree.createArtboard(uuid(1));
        // The smallest subnormal, the smallest normal and the largest finite double, negative
        // zero, a sum that needs 17 digits to read back exactly, and a tiny negative number.
        const QList<double> reals = {5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, -0.0, 0.1 + 0.2, -1e-300};
        for (int i = 0; i < reals.size(); ++i) {
            auto *rect = StyleRect::cast(tree.createRect(uuid(10 + i), StyleObjectRef(board)));
            // The shifted indices wrap around, so each value is used in several attributes: for i
            // = 5 the width takes reals[0] and the x position reals[1].
            rect->setRect(QRectF(reals[i], -reals[i], 10.5, reals[(i + 1) % reals.size()]));
            rect->setPosition(QPointF(reals[(i + 2) % reals.size()], reals[i]));
        }
        xmls.append(metaXml(&tree));
    }
    for (const QByteArray &xml : xmls) {
        const QByteArray typed = typedFastInfoset(xml);
        QVERIFY(!typed.isEmpty());
        QString error;
        const QByteArray reopened = reopenAsXml(typed, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(reopened == xml, qPrintable(firstDifference(xml, reopened)));
    }
}

QTEST_MAIN(tst_DesignRoundTrip)
#include "tst_designroundtrip.moc"
