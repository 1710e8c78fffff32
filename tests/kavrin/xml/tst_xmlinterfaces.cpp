/*
 * Pins down what the stream interfaces do when a subclass overrides little or nothing, and how
 * values become text. The first tests use the base classes directly, or a reader that supplies
 * just an attribute list, to fix the defaults that subclasses inherit. The conversion tests
 * compare kvr_variantToString with a table and kvr_doubleToString with Qt's output over a large
 * set of doubles. The last one checks that QStringSubset behaves as a view of another string's
 * characters.
 */
#include "kavrin/xml/IXmlStreamReader.h"
#include "kavrin/xml/IXmlStreamWriter.h"
#include "kavrin/xml/QStringSubset.h"
#include "kavrin/xml/XmlStreamGlobal.h"

#include <QTest>
#include <QUuid>

#include <cmath>
#include <cstring>
#include <random>

using namespace Kavrin;

namespace {

// A reader that implements only the attribute list: the lookups come from
// the base class.
class ListReader : public IXmlStreamReader
{
public:
    QXmlStreamAttributes list;
    // The inherited hasAttribute() and attributeValue() get their data through this virtual call,
    // so filling list is all a test has to do.
    QXmlStreamAttributes attributes() override { return list; }
};

} // namespace

class tst_XmlInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void baseReaderDefaults();
    void baseWriterDefaults();
    void baseAttributeLookups();
    void variantToString_data();
    void variantToString();
    void doubleToStringMatchesQt();
    void stringSubset();
};

void tst_XmlInterfaces::baseReaderDefaults()
{
    QObject parent;
    // Never deleted here: the parent on the stack owns it and deletes it on leaving the test.
    auto *reader = new IXmlStreamReader(&parent);
    QCOMPARE(reader->parent(), &parent);
    // A reader that implements nothing reports itself as failed and finished.
    QVERIFY(reader->hasError());
    // With this true from the start, a usual "while not at end" loop stops at once on a bare
    // reader.
    QVERIFY(reader->atEnd());
    QCOMPARE(reader->readNext(), QXmlStreamReader::NoToken);
    QCOMPARE(reader->tokenType(), QXmlStreamReader::NoToken);
    QVERIFY(!reader->readNextStartElement());
    QCOMPARE(reader->device(), nullptr);
    QVERIFY(reader->name().isNull());
    QVERIFY(reader->text().isEmpty());
    QVERIFY(reader->attributes().isEmpty());
    QVERIFY(reader->namespaceDeclarations().isEmpty());
    QCOMPARE(reader->lineNumber(), 0);
    QCOMPARE(reader->entityExpansionLimit(), 0);
    QVERIFY(reader->errorString().isEmpty());
    QVERIFY(!reader->namespaceProcessing());
    // No meta-object of its own: it is a plain QObject to Qt.
    QCOMPARE(reader->metaObject(), &QObject::staticMetaObject);
}

void tst_XmlInterfaces::baseWriterDefaults()
{
    IXmlStreamWriter writer;
    QVERIFY(writer.hasError());
    QCOMPARE(writer.device(), nullptr);
    QVERIFY(!writer.autoFormatting());
    QCOMPARE(writer.autoFormattingIndent(), 0);
    // Every write is accepted and does nothing.
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("a"));
    writer.writeAttributeValue(QStringLiteral("x"), QVariant(1));
    writer.writeEndDocument();
    // The error stays set after the ignored writes, so a caller that checks it cannot take them
    // for success.
    QVERIFY(writer.hasError());
    QCOMPARE(writer.metaObject(), &QObject::staticMetaObject);
}

void tst_XmlInterfaces::baseAttributeLookups()
{
    ListReader reader;
    reader.list.append(QStringLiteral("x"), QStringLiteral("1"));
    // The three-argument form takes namespace, name and value.
    reader.list.append(QStringLiteral("urn:n"), QStringLiteral("y"), QStringLiteral("2"));
    reader.list.append(QStringLiteral("e"), QString());

    QVERIFY(reader.hasAttribute(QStringLiteral("x")));
    QVERIFY(reader.hasAttribute(QStringLiteral("urn:n"), QStringLiteral("y")));
    QVERIFY(!reader.hasAttribute(QStringLiteral("missing")));
    QCOMPARE(reader.attributeValue(QStringLiteral("x")), QVariant(QStringLiteral("1")));
    QCOMPARE(reader.attributeValue(QStringLiteral("urn:n"), QStringLiteral("y")).toString(), QStringLiteral("2"));

    // A missing attribute is a valid variant holding an empty string.
    const QVariant missing = reader.attributeValue(QStringLiteral("missing"));
    QVERIFY(missing.isValid());
    QCOMPARE(missing.metaType(), QMetaType::fromType<QString>());
    QVERIFY(missing.toString().isEmpty());
    // The name exists, but in another namespace; the miss still has to give a valid variant.
    QVERIFY(reader.attributeValue(QStringLiteral("urn:other"), QStringLiteral("y")).isValid());
}

void tst_XmlInterfaces::variantToString_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("double keeps 17 digits") << QVariant(0.1) << QStringLiteral("0.10000000000000001");
    QTest::newRow("double 1.5") << QVariant(1.5) << QStringLiteral("1.5");
    // A float has its own meta type and so does not take the 17-digit path for doubles.
    QTest::newRow("float through toString") << QVariant(1.5f) << QStringLiteral("1.5");
    // The input is in upper case, the expected text in lower case: the letters are normalised
    // along with the braces.
    QTest::newRow("uuid without braces")
        << QVariant(QUuid(QStringLiteral("{67C8770B-44F1-410A-AB9A-F9B5446F13EE}")))
        << QStringLiteral("67c8770b-44f1-410a-ab9a-f9b5446f13ee");
    QTest::newRow("bytes as base64") << QVariant(QByteArray("Hello")) << QStringLiteral("SGVsbG8=");
    QTest::newRow("empty bytes") << QVariant(QByteArray()) << QString();
    QTest::newRow("bool") << QVariant(true) << QStringLiteral("true");
    QTest::newRow("int") << QVariant(-42) << QStringLiteral("-42");
    QTest::newRow("invalid") << QVariant() << QString();
    // Markup characters pass unchanged, so escaping is left to whoever writes the text.
    QTest::newRow("string") << QVariant(QStringLiteral("a<b")) << QStringLiteral("a<b");
}

void tst_XmlInterfaces::variantToString()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(kvr_variantToString(value), text);
    // 17 significant digits are enough to restore a double exactly, so the parsed text must equal
    // the value.
    if (value.metaType().id() == QMetaType::Double)
        QCOMPARE(kvr_variantToString(value).toDouble(), value.toDouble());
}

// The writer's own conversion must print exactly what Qt's 'g' with 17 digits
// prints: halfway cases (Qt rounds them away from zero), carries into a new
// digit, the ends of the exact range and seeded random values.
void tst_XmlInterfaces::doubleToStringMatchesQt()
{
    // Among these, 1734849584185.90625 is exact in binary and has 18 digits ending in 5. Rounded
    // away from zero it ends in .9063, while rounding to even would give .9062.
    QList<double> values = {0.0, -0.0, 1e-3, 1e16, 1e15, 1e17, 5e-324, 1.7976931348623157e308,
                            qInf(), -qInf(), qQNaN(), 0.1, 364.54, -133.47, 1734849584185.90625,
                            93514528683515.0625, 2.98023223876953125e-08, 9.99999999999999999e15};
    // The exponents reach past both points where 'g' with 17 digits changes notation: 1e-05 and
    // 1e+17 are printed with an exponent, values between them without.
    for (int e = -5; e <= 17; ++e) {
        for (int m = 1; m < 200; ++m) {
            double x = m * std::pow(10.0, e);
            // Takes x and its three nearest neighbours towards zero, with both signs; the loop
            // below does the same upwards. Such neighbours are where a wrong carry or a digit too
            // few would show.
            for (int k = 0; k < 4; ++k, x = std::nextafter(x, 0.0))
                values << x << -x;
            x = m * std::pow(10.0, e);
            for (int k = 0; k < 4; ++k, x = std::nextafter(x, 1e300))
                values << x;
        }
    }
    // The fixed seed repeats the generator's sequence on each run, so a mismatch can be
    // reproduced.
    std::mt19937_64 random(17);
    for (int i = 0; i < 100000; ++i) {
        // Fractions of few bits give the halfway cases at the 18th digit.
        values << std::ldexp(double(random() >> (11 + random() % 50)), -int(1 + random() % 30));
        // Amounts with two decimals, from -10000.00 to 9999.99.
        values << double(qint64(random() % 2000000) - 1000000) / 100.0;
        values << std::uniform_real_distribution<double>(-1e16, 1e16)(random);
        quint64 bits = random();
        double any;
        // Takes the 64 random bits as a double, which reaches every exponent as well as
        // subnormals, infinities and NaNs. Copying the bytes avoids the undefined behaviour of a
        // pointer cast.
        std::memcpy(&any, &bits, sizeof any);
        values << any;
    }
    int mismatches = 0;
    for (double value : std::as_const(values)) {
        const QString expected = QString::number(value, 'g', 17);
        const QString actual = kvr_doubleToString(value);
        // Comparing text lets NaN match itself and tells -0 from 0. All mismatches are counted but
        // only the first five printed, with %a giving the exact bits.
        if (actual != expected && ++mismatches <= 5)
            qWarning("%a: %s instead of %s", value, qPrintable(actual), qPrintable(expected));
    }
    QCOMPARE(mismatches, 0);
}

void tst_XmlInterfaces::stringSubset()
{
    // Leaves no room for anything beyond what a QStringView holds.
    static_assert(sizeof(QStringSubset) == sizeof(QStringView));
    const QStringSubset empty;
    QCOMPARE(empty.size(), 0);
    QVERIFY(empty.isNull());
    QVERIFY(empty.toString().isNull());

    const QString text = QStringLiteral("hello world");
    const QStringSubset whole(text);
    QCOMPARE(whole.size(), text.size());
    // The same pointer proves that nothing was copied, so text has to outlive the views on it.
    QCOMPARE(whole.data(), text.constData());
    QVERIFY(whole == text);
    // Skips the six characters of "hello ", which leaves a view that starts inside the string.
    const QStringSubset part(QStringView(text).mid(6));
    QCOMPARE(part.toString(), QStringLiteral("world"));
    QVERIFY(part == QLatin1StringView("world"));
    QVERIFY(part != whole);
    QCOMPARE(QStringView(part), QStringView(u"world"));
}

QTEST_MAIN(tst_XmlInterfaces)
#include "tst_xmlinterfaces.moc"
