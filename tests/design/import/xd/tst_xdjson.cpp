// The importer's JSON looks read every member as QJsonObject and QJsonValue
// read it: keys and strings with escapes or beyond ASCII, integers and
// doubles, duplicate keys all go through the same questions here, answered
// once by Qt and once by the look.

#include "design/import/xd/AdobeXdJsonObject.h"

#include <QJsonDocument>
#include <QtTest>

// Checks AdobeXdJsonObject, AdobeXdJsonArray and AdobeXdJsonValue against Qt's own JSON classes,
// with Qt's answer as the expected value. readsAsQt_data supplies JSON texts; readsAsQt parses
// each one and hands every ASCII key, present or missing, to compareValue, which recurses into
// arrays. builtObjects sends objects assembled in code through the same comparison. A failed check
// inside compareValue only leaves that call, so readsAsQt asks QTest for the failure before it
// takes the next key.
class TestXdJson : public QObject
{
    Q_OBJECT

private slots:
    void readsAsQt_data();
    void readsAsQt();
    void builtObjects();
};

namespace {

// "shape" and "SHAPE" differ in case only, so equals has to ignore case. The empty word matches
// any value whose toString is empty, numbers and objects included.
const QStringList Words = {QStringLiteral("shape"), QStringLiteral("SHAPE"), QStringLiteral("type"),
                           QStringLiteral("k"),     QStringLiteral(""),      QStringLiteral("RGB")};

// Every question the readers ask of a value, asked of both.
void compareValue(const QJsonValue &expected, const AdobeXdJsonValue &actual, const QString &where)
{
    const QByteArray context = where.toUtf8();
    QVERIFY2(actual.type() == expected.type(), context);
    QVERIFY2(actual.isUndefined() == expected.isUndefined(), context);
    QVERIFY2(actual.isDouble() == expected.isDouble(), context);
    QVERIFY2(actual.isString() == expected.isString(), context);
    QVERIFY2(actual.isObject() == expected.isObject(), context);
    QVERIFY2(actual.isArray() == expected.isArray(), context);
    // No sample holds -7.5 or -7, so a fallback cannot pass for a number that was read.
    QVERIFY2(actual.toDouble(-7.5) == expected.toDouble(-7.5), context);
    QVERIFY2(actual.toInt(-7) == expected.toInt(-7), context);
    // With both defaults tried, a real boolean gives one answer twice, and anything else echoes
    // the default.
    QVERIFY2(actual.toBool(true) == expected.toBool(true), context);
    QVERIFY2(actual.toBool(false) == expected.toBool(false), context);
    QVERIFY2(actual.toString() == expected.toString(), context);
    // QString treats null and empty as equal, so nullness needs a check of its own.
    QVERIFY2(actual.toString().isNull() == expected.toString().isNull(), context);
    QVERIFY2(actual.toObject().size() == expected.toObject().size(), context);
    QVERIFY2(actual.toArray().size() == expected.toArray().size(), context);
    QVERIFY2(actual.toJsonValue() == expected, context);
    for (const QString &word : Words) {
        // The view passed to equals points into these bytes, so they need a name that outlives the
        // call.
        const QByteArray latin1 = word.toLatin1();
        QVERIFY2(actual.equals(QLatin1StringView(latin1))
                     == (expected.toString().compare(word, Qt::CaseInsensitive) == 0),
                 context + " equals " + latin1);
    }
    if (!expected.isArray())
        return;
    const QJsonArray array = expected.toArray();
    const AdobeXdJsonArray look = actual.toArray();
    // Counted by hand because the look is walked by iterator. A surplus item meets an undefined
    // value from array.at(n) and fails on its type.
    qsizetype n = 0;
    for (const AdobeXdJsonValue item : look) {
        compareValue(array.at(n), item, where + QStringLiteral("[%1]").arg(n));
        ++n;
    }
    QVERIFY2(n == array.size(), context);
    QVERIFY2(look.at(array.size()).isUndefined() && look.at(-1).isUndefined(), context);
}

} // namespace

void TestXdJson::readsAsQt_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("every type") << QByteArray(
        R"({"s":"Shape","i":7,"neg":-3,"f":2.5,"whole":3.0,"huge":1e20,"t":true,"no":false,"n":null,)"
        R"("o":{"a":1,"b":"x"},"e":{},"arr":[1,"two",{"c":3},[4]],"ea":[],"empty":""})");
    // 4294967296, -2147483649 and 2147483647.5 have no int value, so toInt must fall back to -7;
    // max and min are the last that fit.
    QTest::newRow("integers beyond int") << QByteArray(
        R"({"over":4294967296,"under":-2147483649,"max":2147483647,"frac":2147483647.5,"min":-2147483648})");
    // Escapes make Qt keep keys and strings as UTF-16, ASCII or not.
    QTest::newRow("escaped") << QByteArray(R"({"\u0074ype":"sh\u0061pe","r\u0067b":"\u0052GB","k":"\u212a"})");
    // The first key is not ASCII, so readsAsQt skips it one by one; the whole-object comparison
    // still covers it.
    QTest::newRow("beyond ascii") << QByteArray(
        "{\"\xc3\xa9t\":\"\xc5\xbfhape\",\"type\":\"\xc3\xa9\",\"shape\":\"SH\xe2\x84\xaaPE\"}");
    QTest::newRow("duplicate keys") << QByteArray(R"({"a":1,"b":2,"a":"last"})");
    QByteArray many = "{";
    // Keys run from key39 down to key0, so the order in the text is not the sorted one.
    for (int i = 0; i < 40; ++i)
        many += QByteArray(i ? "," : "") + "\"key" + QByteArray::number(39 - i) + "\":" + QByteArray::number(i);
    QTest::newRow("many keys") << many + ",\"type\":\"shape\"}";
    QTest::newRow("empty") << QByteArray("{}");
}

void TestXdJson::readsAsQt()
{
    QFETCH(QByteArray, json);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
    // A sample that did not parse would compare two empty objects and pass.
    QCOMPARE(error.error, QJsonParseError::NoError);
    const AdobeXdJsonObject look(object);
    QCOMPARE(look.isEmpty(), object.isEmpty());
    QCOMPARE(look.size(), object.size());
    QCOMPARE(look.toJsonObject(), object);

    QStringList keys = object.keys();
    // "typ" and "types" are a prefix and an extension of a key in use, which a comparison by the
    // wrong length would accept.
    keys << QStringLiteral("missing") << QStringLiteral("typ") << QStringLiteral("types") << QString();
    for (const QString &key : std::as_const(keys)) {
        if (!QtPrivate::isAscii(key))
            continue;   // the readers ask for ASCII names only
        const QByteArray latin1 = key.toLatin1();
        const AdobeXdJsonValue value = look.value(QLatin1StringView(latin1));
        QCOMPARE(look.contains(QLatin1StringView(latin1)), object.contains(key));
        compareValue(object.value(key), value, key);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestXdJson::builtObjects()
{
    // Built in code rather than parsed: the same answers.
    QJsonObject object{{"type", "Shape"}, {"b", 2}, {"a", QJsonArray{1, 2}}, {"n", QJsonValue()}};
    object.insert(QStringLiteral("c"), QJsonObject{{"x", 1.5}});
    const AdobeXdJsonObject look(object);
    // The temporary Latin-1 bytes live until the whole call has ended, so the view stays valid
    // inside compareValue.
    for (const QString &key : object.keys())
        compareValue(object.value(key), look.value(QLatin1StringView(key.toLatin1())), key);
    compareValue(QJsonValue(QJsonValue::Undefined), look.value(QLatin1StringView("missing")), QStringLiteral("missing"));
    QVERIFY(AdobeXdJsonObject().isEmpty());
    QVERIFY(AdobeXdJsonArray(QJsonArray()).isEmpty());
    QCOMPARE(AdobeXdJsonArray(QJsonArray{1, "a"}).at(1).toString(), QStringLiteral("a"));
}

QTEST_GUILESS_MAIN(TestXdJson)
#include "tst_xdjson.moc"
