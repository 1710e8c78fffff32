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

namespace {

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

// A device that takes only so many bytes.
class ShortDevice : public QIODevice
{
public:
    explicit ShortDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        if (size > m_room)
            return -1;
        m_room -= size;
        return size;
    }

private:
    qint64 m_room;
};

} // namespace

class TestJsonStreamWriter : public QObject
{
    Q_OBJECT

private slots:
    void sameTextAsQt_data();
    void sameTextAsQt();
    void largeDocument();
    void realCanvas();
    void failedWriteIsReported();
};

void TestJsonStreamWriter::sameTextAsQt_data()
{
    QTest::addColumn<QJsonObject>("object");
    QTest::newRow("empty") << QJsonObject();
    QTest::newRow("scalars") << QJsonObject{{"t", true}, {"f", false}, {"n", QJsonValue()}, {"s", "text"}};
    QTest::newRow("integers") << QJsonObject{{"zero", 0},
                                             {"negative", -17},
                                             {"big", qint64(1) << 62},
                                             {"min", std::numeric_limits<qint64>::min()},
                                             {"round", qint64(100000000000)}};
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
    QCOMPARE(streamed(object, &ok), QJsonDocument(object).toJson(QJsonDocument::Indented));
    QVERIFY(ok);
}

// Larger than the writer's buffer, so the text crosses several flushes.
void TestJsonStreamWriter::largeDocument()
{
    QJsonArray nodes;
    for (int i = 0; i < 40000; ++i) {
        QJsonArray bytes;
        for (int b = 0; b < 16; ++b)
            bytes.append((i * 31 + b) & 0xff);
        nodes.append(QJsonObject{{"guid", QJsonObject{{"sessionID", i % 7}, {"localID", i}}},
                                 {"name", QStringLiteral("Node %1").arg(i)},
                                 {"x", i * 0.25},
                                 {"bytes", bytes}});
    }
    const QJsonObject object{{"nodeChanges", nodes}, {"type", "NODE_CHANGES"}};
    const QByteArray expected = QJsonDocument(object).toJson(QJsonDocument::Indented);
    QVERIFY(expected.size() > 4 * (1 << 20));
    QCOMPARE(streamed(object), expected);
}

// The decoded canvas of the real Figma file, with its own mix of values.
void TestJsonStreamWriter::realCanvas()
{
    const QString input = QStringLiteral(VH_FIXTURES_DIR "/real/shapes-sample.fig");
    if (!QFileInfo::exists(input))
        QSKIP("real sample shapes-sample.fig is not present");
    FigmaImporter importer(0, false, false, nullptr);
    QJsonValue canvas;
    QVERIFY(importer.readArchive(input, canvas));
    QVERIFY(canvas.isObject());
    QCOMPARE(streamed(canvas.toObject()), QJsonDocument(canvas.toObject()).toJson(QJsonDocument::Indented));
}

void TestJsonStreamWriter::failedWriteIsReported()
{
    QJsonArray list;
    for (int i = 0; i < 100; ++i)
        list.append(i);
    const QJsonObject object{{"list", list}};
    ShortDevice device(64);
    JsonStreamWriter writer(&device);
    QVERIFY(!writer.writeDocument(object));
}

QTEST_GUILESS_MAIN(TestJsonStreamWriter)
#include "tst_jsonstreamwriter.moc"
