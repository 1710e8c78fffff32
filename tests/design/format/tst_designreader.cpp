/*
 * Feeds the design document readers XML built from strings, files saved by the writers and devices
 * that fail, then checks the tree, the error text and the progress steps that come out. Most tests
 * wrap a fragment with artboardDocument, store it through Files, load it by path and pick the
 * shapes out again with artboardChild. StyleObjectReader is used where only drawing data matters,
 * StyleObjectMetaReader where uuids, Metainfo or progress are checked too. Expected errors are put
 * together from single lines made by line(), innermost element first and the file's own line last.
 * Tests share no state: each builds its own trees and files, and data-driven ones take their rows
 * from the slot of the same name ending in _data.
 */
#include "DesignTestTrees.h"

#include "common/FailingDevice.h"
#include "design/format/DesignFileFormat.h"
#include "design/format/IStyleReaderProgress.h"
#include "design/format/StyleObjectMetaReader.h"
#include "design/format/StyleObjectReader_p.h"
#include "design/model/StyleComponentMeta.h"
#include "kavrin/xml/XmlStreamReader.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>

using namespace DesignTest;

namespace {

// Keeps the percentages in the order they arrive, so that repeats, steps back and the last value
// can all be checked. The reader is given a pointer to it, so the tests declare it ahead of the
// reader and it outlives it.
class RecordingProgress : public IStyleReaderProgress
{
public:
    QList<int> values;
    void setProgress(int percent) override { values.append(percent); }
};

QString header()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

// A document whose Root holds an artboard with the given content.
QString artboardDocument(const QString &content, const QString &artboardAttributes = QString())
{
    // Both texts go in with one arg() call, which replaces in a single pass, so a percent sign
    // inside the content is not taken for a placeholder. Several tests change the result with
    // replace() on exact pieces such as "<Root>", "<Appearance/><Children>" or the count
    // attribute; changing the spelling here would turn those replacements into silent no-ops.
    return header()
        + QStringLiteral("<DesignDocument version=\"1.0\" count=\"-1\"><Root><Children>"
                         "<Components><Children/></Components><Artboards><Children>"
                         "<Artboard name=\"A\"%2><Appearance/><Children>%1</Children></Artboard>"
                         "</Children></Artboards></Children></Root></DesignDocument>\n")
              .arg(content, artboardAttributes);
}

// The attributes must bring their own leading space, since they follow the element name directly.
// The second text lands behind Appearance, where elements the shape does not know can be tried
// out.
QString rectElement(const QString &attributes = QString(), const QString &after = QString())
{
    return QStringLiteral("<Rect%1><Appearance/>%2</Rect>").arg(attributes, after);
}

// Hands out files in a temporary directory that is removed together with this object, so it has to
// live until the last load of a path it returned.
class Files
{
public:
    QString write(const QByteArray &data)
    {
        // The counter gives each call a new name, f0.design, then f1.design, so a second document
        // never overwrites the one an earlier path refers to.
        const QString path = m_dir.filePath(QString("f%1.design").arg(m_count++));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(data);
        return path;
    }

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};

// Looks a shape up by artboard index, then child index. A missing container or artboard gives null
// instead of a crash, and the callers check the cast result before they use it.
StyleObject *artboardChild(IStyleObjectTree *tree, int artboard, int child)
{
    StyleObject *boards = tree->object(tree->artboards());
    StyleObject *board = boards ? boards->childAt(artboard).data() : nullptr;
    return board ? board->childAt(child).data() : nullptr;
}

// Gives one complete error line including its line end, so an expected chain is plain
// concatenation with no separator.
QString line(int code, const QString &a, const QString &b = QString())
{
    return styleReaderErrorText(code, a, b);
}

} // namespace

// Qt Test runs each private slot as a test of its own, except that a slot ending in _data only
// fills the table for the slot it is named after. A new test therefore has to be declared here to
// run at all.
class tst_DesignReader : public QObject
{
    Q_OBJECT

private slots:
    void errorText_data();
    void errorText();
    void detection_data();
    void detection();
    void refusedFiles_data();
    void refusedFiles();
    void errorChains_data();
    void errorChains();
    void tolerantAndStrict_data();
    void tolerantAndStrict();
    void readValues();
    void realsParseAsTheGeneralParser_data();
    void realsParseAsTheGeneralParser();
    void valueReaders();
    void resources();
    void themes();
    void textParts();
    void storedWeightsDrawAsNamed_data();
    void storedWeightsDrawAsNamed();
    void nestedContainersReadIntoTree();
    void deepNestingIsRefused();
    void hugeCountsAreHarmless();
    void metaIdentities();
    void metaEdgeCases();
    void progress();
    void progressReachesHundredLast_data();
    void progressReachesHundredLast();
    void failingAndSequentialDevices_data();
    void failingAndSequentialDevices();
    void readersWithoutTree();
};

// Codes 1 to 7 have a wording of their own. The rows for 0 and 12 show that codes outside that
// range share the "Data invalid" text but still print their number.
void tst_DesignReader::errorText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("1") << 1 << "c:/a b/x.design" << "" << QByteArray("Error: 1. File not found: c:/a b/x.design\r\n");
    QTest::newRow("2") << 2 << "x" << "" << QByteArray("Error: 2. Unknown file format: x\r\n");
    QTest::newRow("3") << 3 << "Rect" << "" << QByteArray("Error: 3. Can't read Object with name: Rect\r\n");
    QTest::newRow("4") << 4 << "f" << "" << QByteArray("Error: 4. Design format error structure: f\r\n");
    QTest::newRow("5") << 5 << "0" << "Star" << QByteArray("Error: 5. Unknown Object - Type: 0, Name: Star\r\n");
    // With an empty second text the placeholder stays visible in the message, so callers that
    // report code 5 have to supply both texts.
    QTest::newRow("5 one text") << 5 << "0" << "" << QByteArray("Error: 5. Unknown Object - Type: 0, Name: %2\r\n");
    QTest::newRow("6") << 6 << "z.fig" << "" << QByteArray("Error: 6. Zip file error structure: z.fig\r\n");
    QTest::newRow("7") << 7 << "bad" << "" << QByteArray("Error: 7. XML Error - bad\r\n");
    QTest::newRow("0") << 0 << "d" << "" << QByteArray("Error: 0. Data invalid - d\r\n");
    QTest::newRow("12") << 12 << "d" << "" << QByteArray("Error: 12. Data invalid - d\r\n");
    // The two texts are filled in one after the other: "a%2" goes in first, and its "%2" is then
    // replaced along with the message's own, giving "aB" and "B". A single-pass replacement would
    // change this result.
    QTest::newRow("%2 inside first") << 5 << "a%2" << "B" << QByteArray("Error: 5. Unknown Object - Type: aB, Name: B\r\n");
}

void tst_DesignReader::errorText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, text2);
    QFETCH(QByteArray, expected);
    QCOMPARE(styleReaderErrorText(code, text, text2).toUtf8(), expected);
}

// The format numbers are 0 for unknown, 1 for XML text, 2 for fast infoset and 3 for zip. The XML
// rows fix the rule: the five characters "<?xml", in lower case, at the very first byte.
void tst_DesignReader::detection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("<?xm") << QByteArray("<?xm") << 0;
    QTest::newRow("<?xml") << QByteArray("<?xml") << 1;
    QTest::newRow("<?XML") << QByteArray("<?XML version") << 0;
    // The byte order mark pushes "<?xml" to the fourth byte, so the text is not recognised even
    // though it is XML; one leading blank does the same in the next row.
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>") << 0;
    QTest::newRow("blank") << QByteArray(" <?xml version=\"1.0\"?>") << 0;
    // The length is passed because the data contains zero bytes, at which the constructor without
    // a length would stop.
    QTest::newRow("fast infoset") << QByteArray("\xE0\x00\x00\x01\x00", 5) << 2;
    QTest::newRow("fast infoset short") << QByteArray("\xE0\x00\x00", 3) << 0;
    QTest::newRow("zip") << QByteArray("PK\x03\x04rest", 8) << 3;
    // The text at the start decides, not the encoding it declares, so this counts as XML here. The
    // refusal comes later, in parsing, as refusedFiles shows with code 4.
    QTest::newRow("declared fast infoset") << QByteArray("<?xml encoding='finf'?>\xE0\x00\x00\x01") << 1;
}

void tst_DesignReader::detection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(detectDesignFileFormat(&buffer), format);
    // Detection has to leave the device at the start, because parsing needs the same first bytes
    // again.
    QCOMPARE(buffer.pos(), 0);
}

// Code 2 means the first bytes did not name a format that can be loaded; code 4 means the format
// was accepted but the content then failed. Zip is recognised by detection and is still refused
// here with 2.
void tst_DesignReader::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::newRow("empty") << QByteArray() << 2;
    QTest::newRow("<?xm") << QByteArray("<?xm") << 2;
    QTest::newRow("bom") << (QByteArray("\xEF\xBB\xBF") + artboardDocument(QString()).toUtf8()) << 2;
    QTest::newRow("zip") << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) << 2;
    QTest::newRow("declared fast infoset")
        << QByteArray("<?xml version='1.0' encoding='finf'?>\xE0\x00\x00\x01\x00\x3C\x00\x61\xFF", 47) << 4;
    QTest::newRow("other root") << QByteArray("<?xml version=\"1.0\"?><Design/>") << 4;
    QTest::newRow("not well formed") << QByteArray("<?xml version=\"1.0\"?><DesignDocument><Components>") << 4;
    // The document itself is complete and correct, yet a comment behind the closing tag is enough
    // to fail the load.
    QTest::newRow("comment after end")
        << (artboardDocument(QString()) + "<!-- trailing -->").toUtf8() << 4;
    QTest::newRow("broken fast infoset") << QByteArray("\xE0\x00\x00\x01\x00\x3C\xFF\xFF\xFF", 9) << 4;
}

void tst_DesignReader::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    Files files;
    const QString path = files.write(bytes);
    StyleObjectTreeMeta tree;
    // The tree is filled beforehand so that the rows with code 2 can show that a refusal at the
    // format check leaves it as it was.
    buildReferenceDocument(&tree);
    const int before = tree.objectCount();
    StyleObjectMetaReader reader(&tree, nullptr);
    QVERIFY(!reader.load(path));
    QCOMPARE(reader.errorString(), line(code, path));
    // Only a refusal before parsing promises an unchanged tree. With code 4 reading has already
    // begun, so nothing is claimed about the object count.
    if (code == 2)
        QCOMPARE(tree.objectCount(), before);
    QCOMPARE(tree.updateCount(), 0);

    // A missing file: one line, tree untouched.
    const QString missing = path + ".missing";
    // The same reader is used again. Its error text has to hold the new line alone, so each load
    // must drop what the previous one reported.
    QVERIFY(!reader.load(missing));
    QCOMPARE(reader.errorString(), line(1, missing));
}

void tst_DesignReader::errorChains_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("lines");
    // A failure travels outwards, and each object element it passes adds a line with code 3.
    // Content placed in the artboard therefore always ends with these three, ahead of the file's
    // line that the test appends.
    const QStringList enclosing{line(3, "Artboard"), line(3, "Artboards"), line(3, "Root")};
    QTest::newRow("unknown element") << "<Star/>" << (QStringList{line(5, "0", "Star")} + enclosing);
    // Link is refused like the other elements, but its line carries type 4 where names the reader
    // does not know carry 0.
    QTest::newRow("link") << "<Link/>" << (QStringList{line(5, "4", "Link")} + enclosing);
    QTest::newRow("state outside component") << "<State/>" << (QStringList{line(5, "0", "State")} + enclosing);
    // The chain grows with the nesting: Blob, Group, Artboard, Artboards, Root, and then the line
    // for the file.
    QTest::newRow("nested unknown")
        << "<Group><Appearance/><Children><Blob/></Children></Group>"
        << (QStringList{line(5, "0", "Blob"), line(3, "Group")} + enclosing);
    // Rect is a known element that fails in its own content, so there is no code 5 line and the
    // chain starts with Rect itself.
    QTest::newRow("missing appearance") << "<Rect/>" << (QStringList{line(3, "Rect")} + enclosing);
    QTest::newRow("points out of order")
        << "<Line><Appearance/><P2/><P1/></Line>" << (QStringList{line(3, "Line")} + enclosing);
}

void tst_DesignReader::errorChains()
{
    QFETCH(QString, content);
    QFETCH(QStringList, lines);
    Files files;
    const QString path = files.write(artboardDocument(content).toUtf8());
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(!reader.load(path));
    // The file's line is added here and not in the table because the path is only known once the
    // file has been written.
    QCOMPARE(reader.errorString(), lines.join(QString()) + line(4, path));
    QCOMPARE(tree.updateCount(), 0);
    // What was read before the failure stays, in a tree that can be saved
    // and read into again.
    QCOMPARE(StyleObject::childCount(tree.object(tree.artboards())), 1);
    StyleObjectWriter writer(&tree, 0);
    bool saved = false;
    saveToBytes(writer, false, &saved);
    QVERIFY(saved);
    // The second load uses the same reader and the same partly filled tree, which shows that
    // nothing from the failed load gets in the way.
    QVERIFY2(reader.load(files.write(artboardDocument(rectElement()).toUtf8())), qPrintable(reader.errorString()));
    QVERIFY(reader.errorString().isEmpty());
    // Finding the rectangle at the first place proves that the load started from a clean tree;
    // added to the old content, it would be on a second artboard.
    QVERIFY(StyleRect::cast(artboardChild(&tree, 0, 0)));
}

// Separates the places where unknown elements are skipped with all they contain from those where
// structure is strict. Skipping applies among themes, appearance parts and text parts and behind
// the parts a shape needs; lists of objects, states and path parts, and the order of required
// children, are strict.
void tst_DesignReader::tolerantAndStrict_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("loads");
    // The junk contains Rect, which is valid elsewhere, and Star, which fails in an object list. A
    // reader that looked inside instead of skipping the whole element would be likely to fail on
    // it.
    const QString junk = "<Junk a=\"1\"><Rect/><Deeper><Star/></Deeper></Junk>";
    QTest::newRow("junk in document")
        << QString(artboardDocument(QString())).replace("<Root>", junk + "<Root>") << true;
    QTest::newRow("junk in themes")
        << QString(artboardDocument(QString())).replace("<Root>", "<Themes>" + junk + "<Theme name=\"T\"/></Themes><Root>")
        << true;
    QTest::newRow("junk in appearance") << artboardDocument(rectElement(QString()).replace("<Appearance/>", "<Appearance>" + junk + "</Appearance>")) << true;
    QTest::newRow("junk in fill")
        << artboardDocument("<Rect><Appearance><Fill fillType=\"solid\">" + junk + "</Fill></Appearance></Rect>") << true;
    QTest::newRow("junk in text") << artboardDocument("<Text><Appearance/>" + junk + "<RawText>t</RawText></Text>") << true;
    QTest::newRow("junk in artboard") << artboardDocument(QString(), QString()).replace("<Appearance/><Children>", "<Appearance/>" + junk + "<Children>") << true;
    QTest::newRow("junk in component and state")
        << artboardDocument("<Component kind=\"3\">" + junk + "<States><State><Appearance/>" + junk
                            + "<Children/></State></States></Component>")
        << true;
    QTest::newRow("after appearance in rect") << artboardDocument(rectElement(QString(), junk)) << true;
    QTest::newRow("after children in group")
        << artboardDocument("<Group><Appearance/><Children/>" + junk + "</Group>") << true;
    // An Appearance is present, but it has to be the first child of the shape, so the element in
    // front of it fails the load.
    QTest::newRow("appearance not first") << artboardDocument("<Rect><Fill/><Appearance/></Rect>") << false;
    QTest::newRow("foreign state") << artboardDocument("<Component><States><Shape/></States></Component>") << false;
    // A stroke needs a child element; valueReaders loads one that has a Fill inside.
    QTest::newRow("stroke without child")
        << artboardDocument("<Rect><Appearance><Stroke width=\"2\"/></Appearance></Rect>") << false;
    QTest::newRow("stop without colour")
        << artboardDocument("<Rect><Appearance><Fill><Gradient><Stop offset=\"1\"/></Gradient></Fill></Appearance></Rect>")
        << false;
    // A group must have a Children element even when it is empty. An artboard need not:
    // nestedContainersReadIntoTree loads two that have only an Appearance.
    QTest::newRow("group without children") << artboardDocument("<Group><Appearance/></Group>") << false;
    // Clip has to come before Children, so having both is not enough.
    QTest::newRow("mask children before clip")
        << artboardDocument("<Mask><Appearance/><Children/><Clip/></Mask>") << false;
    // Stricter than the points of a polygon, where a foreign element merely ends the list, as
    // readValues shows.
    QTest::newRow("path with foreign part")
        << artboardDocument("<Path><Appearance/><Parts><Part/><Bezier/></Parts></Path>") << false;
    // Neither attribute decides whether a file loads: a version of 9 and a count that is not a
    // number are both accepted.
    QTest::newRow("version and count ignored")
        << QString(artboardDocument(QString())).replace("version=\"1.0\" count=\"-1\"", "version=\"9\" count=\"x\"") << true;
}

void tst_DesignReader::tolerantAndStrict()
{
    QFETCH(QString, document);
    QFETCH(bool, loads);
    Files files;
    const QString path = files.write(document.toUtf8());
    StyleObjectTreeMeta tree;
    StyleObjectMetaReader reader(&tree, nullptr);
    QCOMPARE(reader.load(path), loads);
    // The error text and the result must agree: text after a refusal, none after a success, also
    // where junk was skipped on the way.
    QCOMPARE(reader.errorString().isEmpty(), loads);
    QCOMPARE(tree.updateCount(), 0);
}

void tst_DesignReader::realsParseAsTheGeneralParser_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fast");
    const struct
    {
        const char *text;
        bool fast;
    } cases[] = {
        {"0", true}, {"-0", true}, {"12.5", true}, {"-3.25e-7", true}, {"1E+300", true},
        {"0.1", true}, {"123456789012345678901234567890", true}, {"2.2250738585072014e-308", true},
        {"0.30000000000000004", true}, {"1.7976931348623157e308", true},
        // 16 to 19 digits, and texts exactly halfway between two doubles.
        {"617.38999999999999", true}, {"-133.46999999999997", true}, {"9999999999999999999", true},
        {"0.000000000000000000001", true}, {"9007199254740993", true}, {"-9007199254740995", true},
        {"18014398509481985", true}, {"4503599627370496.5", true},
        // Left to the general parser: other spellings, edges of the range, junk.
        {"+1", false}, {" 1", false}, {"1 ", false}, {".5", false}, {"5.", false}, {"1e", false},
        {"1e+", false}, {"--1", false}, {"0x10", false}, {"inf", false}, {"nan", false}, {"", false},
        {"1e400", false}, {"-1e400", false}, {"1e-400", false}, {"4.9e-324", false}, {"1,5", false},
        {"\u0661", false},
    };
    // The text is decoded as UTF-8 because one case is a digit outside ASCII, which the fast path
    // has to leave alone.
    for (const auto &c : cases)
        QTest::newRow(c.text) << QString::fromUtf8(c.text) << c.fast;
    // Values as the writer spells them, from a fixed seed.
    quint64 state = 0x9e3779b97f4a7c15ULL;
    for (int i = 0; i < 200; ++i) {
        // Unsigned arithmetic wraps at 64 bits by definition, so the sequence, and with it the set
        // of rows, is the same on each run and a failing row can be repeated by name.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Half of them arbitrary bit patterns, half coordinates in the usual range.
        double value;
        // Odd rows copy the raw bits into a double, which reaches all magnitudes. Even rows keep
        // the upper 40 bits, shift them to lie around zero and divide by 997, which gives values
        // up to about 551 million either side of zero.
        if (i % 2)
            std::memcpy(&value, &state, sizeof value);
        else
            value = double(qint64(state >> 24) - (qint64(1) << 39)) / 997.0;
        // Drops NaN, infinities, zero and subnormal numbers, which odd rows can produce. Subnormal
        // texts such as 4.9e-324 are left to the general parser, so the fast path could not be
        // required to take them.
        if (!std::isnormal(value))
            continue;
        // The format goes round by three and the kind of value by two, so six successive rows
        // cover every pairing of the two.
        const char format = "gef"[i % 3];
        // Seventeen significant digits are enough to identify a double. The fixed format keeps six
        // decimals and may round the value, which does no harm: the test compares two readings of
        // the text, not the text with this value.
        const QString text = QString::number(value, format, format == 'f' ? 6 : 17);
        // In fixed format a large bit pattern can run to hundreds of digits, so the fast path is
        // only required to handle texts of up to 64 characters.
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(i))) << text << (text.size() <= 64);
    }
}

void tst_DesignReader::realsParseAsTheGeneralParser()
{
    QFETCH(QString, text);
    QFETCH(bool, fast);
    // A marker that no text in the table stands for, so that a write to the output can be noticed
    // after the fast path declines.
    double value = -42.0;
    const bool taken = StyleReaderValues::toDoubleFast(text, value);
    bool generalOk = false;
    const double general = QStringView(text).toDouble(&generalOk);
    if (fast) {
        QVERIFY(taken);
        QVERIFY(generalOk);
        // Bit for bit, the sign of zero included.
        QCOMPARE(std::memcmp(&value, &general, sizeof value), 0);
    } else if (!taken) {
        // A refusal must leave the output untouched, so a caller may go on to the general parser
        // with its own value still in place.
        QCOMPARE(value, -42.0);
    }
    // Whichever path reads it, the shared entry point gives the general answer.
    bool ok = false;
    const double read = StyleReaderValues::toDouble(text, &ok);
    // The shared entry point is stricter than the general parser: "inf" is a valid number to the
    // latter, but as it is not finite the result here has to be not ok with 0.0.
    const bool finite = generalOk && std::isfinite(general);
    QCOMPARE(ok, finite);
    const double expected = finite ? general : 0.0;
    QCOMPARE(std::memcmp(&read, &expected, sizeof read), 0);
}

void tst_DesignReader::readValues()
{
    // One document with five shapes. Many attributes are left out or oddly spelled on purpose, so
    // the checks below fix the defaults and the exact spelling of booleans as much as the values
    // given.
    const QString document = artboardDocument(
        rectElement(" left=\"1\" top=\"2\" width=\"30\" height=\"40.5\" proportional=\"true\" name=\"R\""
                    " rotation=\"45\" cx=\"0\" tx=\"5\" ty=\"-6\" visible=\"False\" scaleAlgorithmY=\"Centered\""
                    " minimumWidth=\"0.002\" maximumHeight=\"1000000.0000000001\" marginTop=\"3\""
                    " constraintAlign=\"left\" constraintTop=\"true\" constraintBottom=\"TRUE\" horizontalSpacing=\"2\""
                    " radiusTopLeft=\"4\" borderBottom=\"-2\" canonicalHeight=\"7\"")
        + "<Circle proportional=\"true\"><Appearance opacity=\"0.25\" composition=\"5\"/><Center x=\"1\" y=\"2\"/>"
          "<Radius x=\"3\" y=\"4\"/></Circle>"
          "<Polygon><Appearance/><Points><Point x=\"1\" y=\"1\"/><Point x=\"2\"/></Points><After/></Polygon>"
          "<Line visible=\"false\"><Appearance/><P1 x=\"1\" y=\"2\"/><P2 x=\"3\" y=\"4\"/></Line>"
          "<Rect minimumWidth=\"0.001\" minimumHeight=\"0.001\"><Appearance/></Rect>");
    Files files;
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY2(reader.load(files.write(document.toUtf8())), qPrintable(reader.errorString()));

    auto *rect = StyleRect::cast(artboardChild(&tree, 0, 0));
    QVERIFY(rect);
    QCOMPARE(rect->name(), "R");
    QCOMPARE(rect->localRect(), QRectF(1, 2, 30, 40.5));
    QVERIFY(rect->isProportional());
    QCOMPARE(rect->rotation(), 45.0);
    QCOMPARE(rect->originX(), 0.0);
    // cx is given as 0 and cy is missing, so the second coordinate shows the default of 0.5; a
    // given zero is not mistaken for a missing value.
    QCOMPARE(rect->originY(), 0.5);
    QCOMPARE(rect->position(), QPointF(5, -6));
    // Only the exact text "false" hides a shape. "False" leaves the rectangle visible, while the
    // line further down, with "false", is hidden.
    QVERIFY(rect->isVisible());
    QCOMPARE(rect->scaleAlgorithmY(), 1);
    // The width keeps its 0.002; the height has no attribute and falls back to 0.001, the same
    // value as the limit checked on the last rectangle.
    QCOMPARE(rect->minimumSize(), QSizeF(0.002, 0.001));
    QCOMPARE(rect->maximumSize(), QSizeF(1000000, 1000000));
    QCOMPARE(rect->margins(), StyleShapeMargins(0, 3, 0, 0));
    // Two sides are named, one with "true" and one with "TRUE", and a single flag is set: true has
    // to be in lower case to count.
    QCOMPARE(rect->constraint(), StyleShapeConstraint(3, false, false, false, true, false, false, 0, 2));
    QCOMPARE(rect->corners(), StyleShapeCorners(4, 0, 0, 0));
    // QMarginsF takes left, top, right, bottom, so the bottom border is the last value. Negative
    // borders are kept as they are.
    QCOMPARE(rect->borders(), QMarginsF(0, 0, 0, -2));
    // The missing width reads as -1, not 0, so an absent canonical size can be told from one of
    // zero.
    QCOMPARE(rect->canonicalSize(), StyleCanonicalSize(-1, 7));

    auto *ellipse = StyleEllipse::cast(artboardChild(&tree, 0, 1));
    QVERIFY(ellipse);
    // The element is called Circle in the file but becomes a StyleEllipse, whose two radii may
    // differ, as 3 and 4 do here.
    QVERIFY(ellipse->isProportional());
    QCOMPARE(ellipse->center(), QPointF(1, 2));
    QCOMPARE(ellipse->radius(), QPointF(3, 4));
    QCOMPARE(ellipse->opacity(), 0.25);
    QCOMPARE(int(ellipse->composition()), 5);

    auto *polygon = StylePolygon::cast(artboardChild(&tree, 0, 2));
    QVERIFY(polygon);
    // The second point has no y and gets 0. The foreign element behind Points is skipped and
    // changes nothing.
    QCOMPARE(polygon->polygon(), QPolygonF({QPointF(1, 1), QPointF(2, 0)}));

    auto *lineShape = StyleLine::cast(artboardChild(&tree, 0, 3));
    QVERIFY(lineShape);
    QVERIFY(!lineShape->isVisible());
    QCOMPARE(lineShape->p2(), QPointF(3, 4));

    auto *rect2 = StyleRect::cast(artboardChild(&tree, 0, 4));
    QVERIFY(rect2);
    QCOMPARE(rect2->minimumSize(), QSizeF(StyleShape::MinimumExtent, StyleShape::MinimumExtent));
    // Five elements went in and five came out, so the junk in the polygon neither added an object
    // nor swallowed a neighbour.
    QCOMPARE(StyleObject::childCount(tree.object(tree.artboards())->childAt(0).data()), 5);

    // A foreign child ends the point list and only that child is skipped:
    // the points before it are kept, and a point after it is then met as an
    // object element of the artboard's list.
    StyleObjectTree other;
    StyleObjectReader otherReader(&other);
    const QString path = files.write(
        artboardDocument("<Polygon><Appearance/><Points><Point x=\"1\"/><Bad/><Point x=\"9\"/></Points></Polygon>")
            .toUtf8());
    QVERIFY(!otherReader.load(path));
    // No line names the polygon, because it had already been read with success. The failure
    // belongs to the artboard, which met a Point where it expects objects.
    QCOMPARE(otherReader.errorString(), line(5, "0", "Point") + line(3, "Artboard") + line(3, "Artboards")
                                            + line(3, "Root") + line(4, path));
    auto *stopped = StylePolygon::cast(artboardChild(&other, 0, 0));
    QVERIFY(stopped);
    QCOMPARE(stopped->polygon(), QPolygonF({QPointF(1, 0)}));
}

void tst_DesignReader::valueReaders()
{
    const QString document = artboardDocument(
        "<Rect><Appearance>"
        "<Stroke style=\"dot\" cap=\"\" join=\"bevel\" alignType=\"outside\" transparent=\"true\"><Fill fillType=\"solid\" color=\"#ff0000\"/><Fill/></Stroke>"
        "<Fill fillType=\"none\" color=\"#80102030\" transparent=\"TRUE\" colorLink=\"{00000001-0000-0000-0000-000000000000}\">"
        "<Texture uid=\"00000002-0000-0000-0000-000000000000\" width=\"3\"/>"
        "<Gradient units=\"space\" type=\"radial\" r=\"2\"><P2 x=\"1\"/><Stop offset=\"0.5\" color=\"red\"/>"
        "<Stop color=\"#0000ff\"/></Gradient></Fill>"
        "</Appearance></Rect>");
    Files files;
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY2(reader.load(files.write(document.toUtf8())), qPrintable(reader.errorString()));
    auto *rect = StyleRect::cast(artboardChild(&tree, 0, 0));
    QVERIFY(rect);
    const StyleShapeStroke &stroke = rect->stroke();
    QCOMPARE(stroke.style(), int(StyleShapeStroke::DotLine));
    // The attribute is present but empty, and an empty cap is read as the square one.
    QCOMPARE(stroke.cap(), int(StyleShapeStroke::SquareCap));
    QCOMPARE(stroke.join(), int(StyleShapeStroke::BevelJoin));
    QCOMPARE(stroke.alignType(), int(StyleShapeStroke::Outside));
    // The width and the miter limit are missing from the file and become zero, so a stroke without
    // a width attribute has no width.
    QCOMPARE(stroke.width(), 0.0);
    QCOMPARE(stroke.miterLimit(), 0.0);
    // The stroke holds two fills and the first one counts; the empty second one does not wipe out
    // its colour.
    QCOMPARE(stroke.fill().color(), QColor(Qt::red));
    // The attribute stands on the Stroke element, not on the Fill inside it, and ends up on the
    // stroke's fill.
    QVERIFY(stroke.fill().isTransparent());

    const StyleShapeFill &fill = rect->fill();
    // The type is set last: a colour with type none stays a colour of a none fill.
    QCOMPARE(fill.fillType(), int(StyleShapeFill::NoFill));
    // With eight digits the first pair is the alpha: 80 is the opacity and 10, 20, 30 are red,
    // green and blue. QColor takes the alpha last.
    QCOMPARE(fill.color(), QColor(0x10, 0x20, 0x30, 0x80));
    // The fill says "TRUE" in capitals, which does not count as true.
    QVERIFY(!fill.isTransparent());
    // This uuid is written with braces and the texture's without; both spellings are read.
    QCOMPARE(fill.colorLink(), QUuid("{00000001-0000-0000-0000-000000000000}"));
    QCOMPARE(fill.texture().uid(), QUuid("{00000002-0000-0000-0000-000000000000}"));
    QCOMPARE(fill.texture().width(), 3.0);
    QCOMPARE(fill.texture().scaleBehavior(), int(StyleShapeTexture::Fill));
    QCOMPARE(fill.gradient().units(), int(StyleShapeGradient::Space));
    QCOMPARE(fill.gradient().type(), int(StyleShapeGradient::Radial));
    QCOMPARE(fill.gradient().radius(), 2.0);
    QCOMPARE(fill.gradient().p2(), QPointF(1, 0));
    // The stops stay in the order of the file and are not sorted by offset: 0.5 comes first, then
    // the one whose missing offset reads as 0.
    QCOMPARE(fill.gradient().stops(), QGradientStops({{0.5, QColor(Qt::red)}, {0.0, QColor(Qt::blue)}}));
}

void tst_DesignReader::resources()
{
    const QByteArray png = pixelPng();
    QVERIFY(!png.isEmpty());
    const QString image = QString::fromLatin1(png.toBase64());
    const QString media = QString::fromLatin1(QByteArray("not an image").toBase64());
    // Puts the resources in front of Root, where they belong to the document and not to an object.
    auto document = [](const QString &resources) {
        return QString(artboardDocument(QString())).replace("<Root>", resources + "<Root>");
    };
    Files files;
    {
        StyleObjectTree tree;
        StyleObjectReader reader(&tree);
        const QString doc = document(QString("<Resources count=\"9\"><Resource uid=\"{00000001-0000-0000-0000-000000000000}\" name=\"a\" content=\"%1\"/>"
                                             "<Resource uid=\"00000002-0000-0000-0000-000000000000\" format=\"Media\" content=\"%2\"/>"
                                             "<Resource uid=\"00000001-0000-0000-0000-000000000000\" name=\"dup\" format=\"Media\" content=\"%2\"/>"
                                             "</Resources><Resources><Resource uid=\"00000003-0000-0000-0000-000000000000\" format=\"Media\"/></Resources>")
                                         .arg(image, media));
        QVERIFY2(reader.load(files.write(doc.toUtf8())), qPrintable(reader.errorString()));
        StyleObjectTheme *theme = tree.theme();
        // Four resources are listed but the third repeats the first one's uid and is dropped. The
        // second Resources element adds to the first instead of replacing it, and the stated count
        // of 9 plays no part.
        QCOMPARE(theme->resourceCount(), 3);
        // The name shows that, of two resources with the same uid, the earlier one is kept.
        QCOMPARE(theme->resource(0).name(), "a");
        // The first resource has no format attribute, so Image is the default; that is why the bad
        // content without a format is refused below.
        QCOMPARE(theme->resource(0).format(), int(StyleThemeResource::Image));
        QCOMPARE(theme->resource(0).content(), png);
        QCOMPARE(theme->resource(0).image().size(), QSize(2, 2));
        QCOMPARE(theme->resource(1).content(), QByteArray("not an image"));
        // Media content is stored as plain bytes without an attempt to decode a picture, so the
        // same text that fails as an image is accepted here.
        QVERIFY(theme->resource(1).image().isNull());
        QCOMPARE(theme->resource(2).format(), int(StyleThemeResource::Media));
    }
    // An image resource whose bytes are not a picture fails the whole load, whether the format is
    // spelled out or left to the default.
    for (const QString &bad : {QString("<Resource format=\"Image\" content=\"%1\"/>").arg(media),
                               QString("<Resource content=\"%1\"/>").arg(media)}) {
        StyleObjectTree tree;
        StyleObjectReader reader(&tree);
        const QString path = files.write(document("<Resources>" + bad + "</Resources>").toUtf8());
        QVERIFY(!reader.load(path));
        // Resources are not object elements, so no chain of enclosing names builds up and the
        // file's line stands alone.
        QCOMPARE(reader.errorString(), line(4, path));
    }
}

void tst_DesignReader::themes()
{
    const QString themes =
        "<Themes><Theme name=\"Old\"/><Color name=\"gone\"/></Themes>"
        "<Themes><Theme name=\"Light\"/><Theme/>"
        "<Color uid=\"{00000001-0000-0000-0000-000000000000}\" name=\"C\" count=\"7\">"
        "<ColorValue><Fill fillType=\"solid\" color=\"#112233\"/></ColorValue>"
        "<ColorValue exclusive=\"False\"/><ColorValue exclusive=\"false\"/></Color>"
        "<Font name=\"F\"><FontValue><Fill fillType=\"solid\" color=\"#445566\"/><Font family=\"Serif\" weight=\"Bold\" size=\"x\"/></FontValue></Font>"
        "</Themes>";
    Files files;
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY2(reader.load(files.write(QString(artboardDocument(QString())).replace("<Root>", themes + "<Root>").toUtf8())),
             qPrintable(reader.errorString()));
    StyleObjectTheme *theme = tree.theme();
    // The second Themes element replaces the first, so "Old" is gone, unlike Resources, where a
    // second element adds to the first. A theme without a name still counts and keeps an empty
    // one.
    QCOMPARE(theme->themeNames(), QStringList({"Light", ""}));
    // Only the colour from the last Themes element is left; "gone" went with the block it came
    // from.
    QCOMPARE(theme->colorCount(), 1);
    const StyleThemeColor &color = theme->color(0);
    QCOMPARE(color.name(), "C");
    // Three values are read although the colour states a count of 7: the elements found decide the
    // number.
    QCOMPARE(color.values().size(), 3);
    QVERIFY(color.values().at(0).isExclusive());
    QCOMPARE(color.values().at(0).fill().color(), QColor(0x11, 0x22, 0x33));
    // A value is exclusive unless the text is exactly "false", so both the missing attribute and
    // "False" give true.
    QVERIFY(color.values().at(1).isExclusive());
    QVERIFY(!color.values().at(2).isExclusive());
    QCOMPARE(theme->fontCount(), 1);
    const StyleThemeFontValue &value = theme->font(0).values().at(0);
    QCOMPARE(value.font().family(), "Serif");
    QCOMPARE(value.font().weight(), 700);
    // The size in the file is not a number, and the font takes 15 instead of failing the load.
    QCOMPARE(value.font().size(), 15.0);
    QCOMPARE(value.fill().color(), QColor(0x44, 0x55, 0x66));

    // Without "Themes" the reset's single unnamed theme stays.
    StyleObjectTree other;
    StyleObjectReader plain(&other);
    QVERIFY(plain.load(files.write(artboardDocument(QString()).toUtf8())));
    QCOMPARE(other.theme()->themeNames(), QStringList{QString()});
    QCOMPARE(other.theme()->colorCount(), 0);
}

void tst_DesignReader::textParts()
{
    // The first text mixes the order of its parts and has Blocks both before and after RawText.
    // The other three test where the text run ends: at a comment, but not at references or CDATA.
    const QString document = artboardDocument(
        "<Text><Appearance/><Blocks><Block pos=\"0\" len=\"2\"/></Blocks><RawText>Hello &amp; bye</RawText>"
        "<Font family=\"Mono\" capitalization=\"\" underline=\"true\"/><Attributes lineHeight=\"2\"/><Frame width=\"5\"/>"
        "<Blocks><Block pos=\"1\"><Font weight=\"Havy\"/><Fill fillType=\"solid\" color=\"#010203\"/></Block>"
        "<Block pos=\"8\" len=\"99\"/><Block pos=\"-4\" len=\"2\"/></Blocks></Text>"
        "<Text><Appearance/><RawText><!-- c -->late</RawText><Font family=\"Skipped\"/></Text>"
        "<Text><Appearance/><RawText>one<!-- c -->two</RawText><Font family=\"Kept\"/></Text>"
        "<Text><Appearance/><RawText>a &lt;b&gt; &amp; &#x1F600;<![CDATA[ <c> ]]>d</RawText></Text>");
    Files files;
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY2(reader.load(files.write(document.toUtf8())), qPrintable(reader.errorString()));
    auto *text = StyleText::cast(artboardChild(&tree, 0, 0));
    QVERIFY(text);
    QCOMPARE(text->text(), "Hello & bye");
    QCOMPARE(text->font().family(), "Mono");
    QVERIFY(text->font().underline());
    QCOMPARE(text->paragraph().lineHeight, 2.0);
    QCOMPARE(text->paragraph().align, 0x84);
    // Only the line height is given; the other paragraph values, such as this spacing of -1, are
    // defaults.
    QCOMPARE(text->paragraph().afterSpacing, -1.0);
    // The frame states just a width, and without a type it becomes an area frame.
    QCOMPARE(int(text->textFrame().type()), int(StyleTextFrame::Area));
    QCOMPARE(text->textFrame().width(), 5.0);
    const QList<StyleTextBlock> blocks = text->blocks();
    // All three come from the second Blocks element; the single block written before the text is
    // not among them.
    QCOMPARE(blocks.size(), 3);
    QCOMPARE(blocks[0].pos, 1);
    QCOMPARE(blocks[0].len, 0);
    // The weight names are matched as the files spell them, so "Havy" must not be corrected in the
    // reader: it stands for 800.
    QCOMPARE(blocks[0].font.weight(), 800);
    QCOMPARE(blocks[0].fill.color(), QColor(1, 2, 3));
    // Ranges beyond the string are kept inside it.
    QCOMPARE(blocks[1].pos, 8);
    // "Hello & bye" has 11 characters, so from position 8 a length of 99 is cut to 3.
    QCOMPARE(blocks[1].len, 3);
    // A start before the text is moved to 0, and the length of 2 is kept rather than shortened by
    // the four places moved.
    QCOMPARE(blocks[2].pos, 0);
    QCOMPARE(blocks[2].len, 2);

    auto *commented = StyleText::cast(artboardChild(&tree, 0, 1));
    QVERIFY(commented);
    // A comment as the first thing in RawText leaves the text empty, and the Font that follows is
    // passed over as well.
    QCOMPARE(commented->text(), QString());
    QVERIFY(commented->font().family().isEmpty());
    auto *split = StyleText::cast(artboardChild(&tree, 0, 2));
    QVERIFY(split);
    // A comment inside the run ends the text there, so "two" is lost, but the parts that follow
    // are still read.
    QCOMPARE(split->text(), "one");
    QCOMPARE(split->font().family(), "Kept");
    // Entity and character references and CDATA belong to the same run.
    auto *escaped = StyleText::cast(artboardChild(&tree, 0, 3));
    QVERIFY(escaped);
    QCOMPARE(escaped->text(), QString::fromUtf8("a <b> & \U0001F600 <c> d"));
}

// A weight name becomes a stored number, and toFont() turns that into a weight of QFont. The two
// scales do not even agree in order: Medium is stored as 600 and drawn at 500, Semibold is stored
// as 500 and drawn at 600, so a stored number must not be handed to QFont directly.
void tst_DesignReader::storedWeightsDrawAsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("drawn"); // the QFont weight the text is drawn at

    QTest::newRow("Light") << "Light" << 200 << 300;
    QTest::newRow("Semiight") << "Semiight" << 300 << 350;
    QTest::newRow("Semibold") << "Semibold" << 500 << 600;
    QTest::newRow("Medium") << "Medium" << 600 << 500;
    QTest::newRow("Havy") << "Havy" << 800 << 800;
}

void tst_DesignReader::storedWeightsDrawAsNamed()
{
    QFETCH(QString, name);
    QFETCH(int, stored);
    QFETCH(int, drawn);

    Files files;
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    const QString document =
        artboardDocument("<Text><Appearance/><RawText>a</RawText><Font weight=\"" + name + "\"/></Text>");
    QVERIFY2(reader.load(files.write(document.toUtf8())), qPrintable(reader.errorString()));
    auto *text = StyleText::cast(artboardChild(&tree, 0, 0));
    QVERIFY(text);
    QCOMPARE(text->font().weight(), stored);
    QCOMPARE(int(text->font().toFont().weight()), drawn);
}

// Artboards and components found inside another object do not become its children. They go into
// the tree's own lists, whether they come in a container element or, like "C", directly in a
// group.
void tst_DesignReader::nestedContainersReadIntoTree()
{
    const QString document = artboardDocument(
        "<Artboards><Children><Artboard name=\"B\"><Appearance/></Artboard></Children></Artboards>"
        "<Components><Children><Component class=\"{00000007-0000-0000-0000-000000000000}\"/></Children></Components>"
        "<Group><Appearance/><Children><Artboard name=\"C\"><Appearance/></Artboard></Children></Group>");
    Files files;
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY2(reader.load(files.write(document.toUtf8())), qPrintable(reader.errorString()));
    StyleObject *boards = tree.object(tree.artboards());
    // The order is that of the elements' start in the file: "A" is listed ahead of the two
    // artboards written inside it.
    QCOMPARE(StyleObject::childCount(boards), 3);
    QCOMPARE(boards->childAt(0).data()->name(), "A");
    QCOMPARE(boards->childAt(1).data()->name(), "B");
    QCOMPARE(boards->childAt(2).data()->name(), "C");
    QCOMPARE(StyleObject::childCount(tree.object(tree.components())), 1);
    QCOMPARE(StyleObject::childCount(boards->childAt(0).data()), 1); // the group only
}

void tst_DesignReader::deepNestingIsRefused()
{
    // Root, the artboard list and the artboard may use up some levels too, so the margin of 20
    // makes sure the limit is hit among the groups however those are counted.
    const int depth = StyleObjectReader::MaximumObjectDepth + 20;
    QString groups;
    for (int i = 0; i < depth; ++i)
        groups += "<Group><Appearance/><Children>";
    for (int i = 0; i < depth; ++i)
        groups += "</Children></Group>";
    Files files;
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    const QString path = files.write(artboardDocument(groups).toUtf8());
    QVERIFY(!reader.load(path));
    QVERIFY(reader.errorString().endsWith(line(4, path)));
    // The group beyond the limit gives an ordinary code 3 line with no extra text for the depth,
    // and each group around it adds one more.
    QVERIFY(reader.errorString().startsWith(line(3, "Group")));
    QCOMPARE(tree.updateCount(), 0);

    // Deep nesting outside object elements is skipped without recursion.
    QString junk;
    for (int i = 0; i < 20000; ++i)
        junk += "<J>";
    for (int i = 0; i < 20000; ++i)
        junk += "</J>";
    // The same reader has just refused a file at its depth limit, so a depth that was not counted
    // back down would show up here as a second refusal.
    QVERIFY2(reader.load(files.write(QString(artboardDocument(QString())).replace("<Root>", junk + "<Root>").toUtf8())),
             qPrintable(reader.errorString()));
}

// States the largest 32-bit count for both the document and the path parts. Counts are hints only:
// a reader that reserved memory or looped by them would fail here, while the single part present
// has to be read as usual.
void tst_DesignReader::hugeCountsAreHarmless()
{
    const QString document = artboardDocument(
        "<Path><Appearance/><Parts count=\"2147483647\"><Part type=\"Line\" x=\"1\" y=\"2\"/></Parts></Path>");
    Files files;
    StyleObjectTreeMeta tree;
    StyleObjectMetaReader reader(&tree, nullptr);
    QVERIFY2(reader.load(files.write(QString(document).replace("count=\"-1\"", "count=\"2147483647\"").toUtf8())),
             qPrintable(reader.errorString()));
    auto *path = StylePath::cast(artboardChild(&tree, 0, 0));
    QVERIFY(path);
    QCOMPARE(path->elements().size(), 1);
    QCOMPARE(path->elements().at(0), StylePathElement(StylePathElement::Line, QPointF(1, 2)));
}

// Saves the reference document and loads it into a second tree, then looks objects up by uuid.
// This checks that identities, export marks and the links between master, instance and states
// survive the round trip.
void tst_DesignReader::metaIdentities()
{
    StyleObjectTreeMeta source;
    buildReferenceDocument(&source);
    Files files;
    const QString path = files.write(metaXml(&source));
    StyleObjectTreeMeta tree;
    StyleObjectMetaReader reader(&tree, nullptr);
    QVERIFY2(reader.load(path), qPrintable(reader.errorString()));
    QCOMPARE(tree.objectCount(), source.objectCount());

    StyleObject *rect = tree.object(tree.find(uuid(0x90)));
    QVERIFY(rect);
    QCOMPARE(rect->name(), "Card");
    QVERIFY(objectMetainfo(rect)->ForExport);
    // A mod of -1 means that none was read; metaEdgeCases gets the same value from an empty
    // Metainfo.
    QCOMPARE(objectMetainfo(rect)->mod, -1);
    QVERIFY(!objectMetainfo(tree.object(tree.find(uuid(0x91))))->ForExport);

    auto *master = StyleComponentMeta::cast(tree.object(tree.find(uuid(0x70))));
    QVERIFY(master);
    QCOMPARE(master->componentId(), uuid(0x71));
    QCOMPARE(master->role(), int(StyleComponentMeta::Master));
    // The value is 36000250; the odd 250 would be lost if the number were rounded to whole seconds
    // on the way.
    QCOMPARE(master->metainfo().mod, 10 * 3600 * 1000 + 250);
    QVERIFY(master->metainfo().ForExport);
    QCOMPARE(master->states().size(), 2);
    QCOMPARE(master->states().at(0)->uuid(), uuid(0x72));
    QCOMPARE(master->states().at(0)->stateId(), uuid(0x73));
    QCOMPARE(master->states().at(1)->stateId(), uuid(0x76));
    // The active state has to be one of the component's own state objects, not a copy, so the
    // pointers are compared. The second state also shows that it is not just the first by default.
    QCOMPARE(master->activeState(), master->states().at(1));

    auto *instance = StyleComponentMeta::cast(tree.object(tree.find(uuid(0xA0))));
    QVERIFY(instance);
    // The link has to lead to the master inside the loaded tree, so pointers are compared here as
    // well.
    QCOMPARE(instance->masterComponent(), master);
    QVERIFY(!instance->isPublished());
    QCOMPARE(instance->metainfo().mod, 999);
    // One key may have several values: two entries under the same uuid must both be kept, which an
    // ordinary map would reduce to one.
    QCOMPARE(instance->metainfo().Inherited.values(uuid(0x72)).size(), 2);
    QCOMPARE(instance->metainfo().Inherited.value(uuid(0x74)), uuid(0xA2));
    QCOMPARE(tree.findComponentEntry(uuid(0x71))->master, master);
}

// Loads well-formed documents with repeated uuids, repeated and empty Metainfo, numbers out of
// range and keys that are not uuids. None of these fails the load; the checks show what each turns
// into.
void tst_DesignReader::metaEdgeCases()
{
    const QString id = "00000001-0000-0000-0000-000000000000";
    const QString document = artboardDocument(
        QString("<Rect uuid=\"%1\" ForExport=\"TRUE\"><Appearance/></Rect>"
                "<Rect uuid=\"%1\"><Appearance/></Rect>"
                "<Component uuid=\"00000002-0000-0000-0000-000000000000\"><States><State><Appearance/></State></States>"
                "<Metainfo mod=\"99999999999\"><Inherited key=\"%1\" value=\"%1\"/><Inherited key=\"%1\" value=\"%1\"/></Metainfo>"
                "<Metainfo ForExport=\"true\"/></Component>"
                "<Component uuid=\"00000003-0000-0000-0000-000000000000\"><States/><Metainfo/></Component>")
            .arg(id));
    Files files;
    StyleObjectTreeMeta tree;
    StyleObjectMetaReader reader(&tree, nullptr);
    QVERIFY2(reader.load(files.write(document.toUtf8())), qPrintable(reader.errorString()));
    auto *first = artboardChild(&tree, 0, 0);
    auto *second = artboardChild(&tree, 0, 1);
    QVERIFY(first && second);
    QCOMPARE(objectUuid(first), QUuid(id));
    // The attribute says "TRUE", and only the lower case spelling sets the mark.
    QVERIFY(!objectMetainfo(first)->ForExport);
    // A uuid already taken leaves the second object without one.
    QVERIFY(objectUuid(second).isNull());
    auto *component = StyleComponentMeta::cast(artboardChild(&tree, 0, 2));
    QVERIFY(component);
    // The later Metainfo wins.
    QVERIFY(component->metainfo().ForExport);
    // The second Metainfo replaces the first as a whole. It has no mod, so the value is back at -1
    // and nothing is carried over from the number in the first one.
    QCOMPARE(component->metainfo().mod, -1);
    QVERIFY(component->states().at(0)->stateId().isNull());
    auto *other = StyleComponentMeta::cast(artboardChild(&tree, 0, 3));
    QVERIFY(other);
    QCOMPARE(other->metainfo().mod, -1);
    QVERIFY(other->states().isEmpty());

    StyleObjectTreeMeta bad;
    StyleObjectMetaReader badReader(&bad, nullptr);
    const QString badMod = artboardDocument(
        "<Component uuid=\"00000002-0000-0000-0000-000000000000\"><Metainfo mod=\"99999999999\">"
        "<Inherited key=\"k\" value=\"%1\"/><Inherited key=\"k\" value=\"00000005-0000-0000-0000-000000000000\"/>"
        "</Metainfo></Component>");
    QVERIFY(badReader.load(files.write(badMod.toUtf8())));
    auto *badComponent = StyleComponentMeta::cast(artboardChild(&bad, 0, 0));
    QVERIFY(badComponent);
    // 99999999999 does not fit into 32 bits and reads as 0, which differs from the -1 of a missing
    // attribute.
    QCOMPARE(badComponent->metainfo().mod, 0);
    // The key "k" is not a uuid and becomes the null one. Both entries use it, and both are kept
    // under the null key.
    QCOMPARE(badComponent->metainfo().Inherited.values(QUuid()).size(), 2);
}

void tst_DesignReader::progress()
{
    StyleObjectTreeMeta source;
    buildReferenceDocument(&source);
    const QString xml = QString::fromUtf8(metaXml(&source));
    const int objects = source.objectCount();
    Files files;

    // Counts as written: resources then objects, ending at 100.
    {
        StyleObjectTreeMeta tree;
        RecordingProgress sink;
        StyleObjectMetaReader reader(&tree, &sink);
        QVERIFY(reader.load(files.write(xml.toUtf8())));
        QCOMPARE(reader.objectCountAttribute(), objects);
        QCOMPARE(reader.resourceCountAttribute(), 2);
        QVERIFY(sink.values.size() > 3);
        // The resources take the first 30 per cent. With two of them each is worth 15, hence 0, 15
        // and 30; the objects share the rest up to 100.
        QCOMPARE(sink.values.mid(0, 3), QList<int>({0, 15, 30}));
        QCOMPARE(sink.values.last(), 100);
        for (int i = 1; i < sink.values.size(); ++i)
            QVERIFY(sink.values[i] >= sink.values[i - 1]);

        // A count too small never takes the value above 100; the reader
        // keeps the counts of the previous file where the new one has none.
        QString small = xml;
        // The file now claims 3 objects and holds more, so progress computed from the count alone
        // would run past 100.
        small.replace(QString("count=\"%1\"").arg(objects), "count=\"3\"");
        sink.values.clear();
        QVERIFY(reader.load(files.write(small.toUtf8())));
        QVERIFY(sink.values.contains(100));
        for (int value : sink.values)
            QVERIFY(value >= 0 && value <= 100);

        QString uncounted = xml;
        // Removes every count in the file, those of the resources included.
        uncounted.replace(QRegularExpression(" count=\"\\d+\""), QString());
        sink.values.clear();
        QVERIFY(reader.load(files.write(uncounted.toUtf8())));
        // The 3 comes from the file loaded just before. A missing attribute leaves the number
        // alone, so steps are still reported for this file.
        QCOMPARE(reader.objectCountAttribute(), 3);
        QVERIFY(!sink.values.isEmpty());
    }
    // Without counts: only 30 after the resources; nothing without resources.
    {
        QString uncounted = xml;
        uncounted.replace(QRegularExpression(" count=\"\\d+\""), QString());
        StyleObjectTreeMeta tree;
        RecordingProgress sink;
        // A new reader has no counts left over from an earlier file, which makes the result differ
        // from the load above.
        StyleObjectMetaReader reader(&tree, &sink);
        QVERIFY(reader.load(files.write(uncounted.toUtf8())));
        QCOMPARE(sink.values, QList<int>{30});
        sink.values.clear();
        QVERIFY(reader.load(files.write(artboardDocument(rectElement()).replace("count=\"-1\"", "").toUtf8())));
        QCOMPARE(sink.values, QList<int>());
    }
    // A non-numeric count turns object progress off.
    {
        QString junk = xml;
        junk.replace(QString("count=\"%1\"").arg(objects), "count=\"many\"");
        StyleObjectTreeMeta tree;
        RecordingProgress sink;
        StyleObjectMetaReader reader(&tree, &sink);
        QVERIFY(reader.load(files.write(junk.toUtf8())));
        // A count that is present but not a number sets the value to 0, whereas a missing one
        // keeps the previous value. The resource steps are not affected.
        QCOMPARE(reader.objectCountAttribute(), 0);
        QCOMPARE(sink.values, QList<int>({0, 15, 30}));
    }
}

// A tree of this kind counts two objects more than the shapes, the artboard among them, so 5
// shapes give 7. The last two rows state a false number in the file: 4 for 12 objects and 40 for
// 7.
void tst_DesignReader::progressReachesHundredLast_data()
{
    QTest::addColumn<int>("shapes");
    QTest::addColumn<bool>("nested");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stated"); // the file's "count"
    QTest::newRow("flat, count 7") << 5 << false << 7 << 7;
    QTest::newRow("nested, count 7") << 5 << true << 7 << 7;
    QTest::newRow("flat, count 12") << 10 << false << 12 << 12;
    QTest::newRow("nested, count too small") << 10 << true << 12 << 4;
    QTest::newRow("flat, count too large") << 5 << false << 7 << 40;
}

// However the file nests its objects, the steps only grow and reach 100
// once, with the last object read.
void tst_DesignReader::progressReachesHundredLast()
{
    QFETCH(int, shapes);
    QFETCH(bool, nested);
    QFETCH(int, count);
    QFETCH(int, stated);
    StyleObjectTreeMeta source;
    source.reset();
    StyleObjectRef parent(source.createArtboard(uuid(0x81)));
    for (int i = 0; i < shapes; ++i) {
        // When nested, each shape but the last is a group that holds the next one, so 5 shapes are
        // four groups inside each other with a rectangle at the bottom. When flat, all are
        // rectangles on the artboard.
        StyleObject *object = nested && i + 1 < shapes ? source.createGroup(uuid(0x90 + i), parent)
                                                      : source.createRect(uuid(0x90 + i), parent);
        QVERIFY(object);
        if (nested)
            parent = StyleObjectRef(object);
    }
    const int objects = source.objectCount();
    // Guards the table itself: if a reset tree began with other objects, the stated counts in the
    // rows would no longer mean what their names say.
    QCOMPARE(objects, count);
    QByteArray xml = metaXml(&source);
    const QByteArray written = QStringLiteral("count=\"%1\"").arg(objects).toUtf8();
    // Makes sure there is something to replace; otherwise the rows with a false count would
    // quietly test the true one.
    QVERIFY(xml.contains(written));
    xml.replace(written, QStringLiteral("count=\"%1\"").arg(stated).toUtf8());

    Files files;
    StyleObjectTreeMeta tree;
    RecordingProgress sink;
    StyleObjectMetaReader reader(&tree, &sink);
    QVERIFY2(reader.load(files.write(xml)), qPrintable(reader.errorString()));
    QCOMPARE(tree.objectCount(), objects);
    QVERIFY(!sink.values.isEmpty());
    for (int i = 1; i < sink.values.size(); ++i)
        QVERIFY2(sink.values.at(i) >= sink.values.at(i - 1), qPrintable(QString::number(i)));
    // Checking the last value alone would let 100 turn up early and be repeated. With a count too
    // small it must still wait for the last object, and with one too large it must still be
    // reached.
    QCOMPARE(sink.values.count(100), 1);
    QCOMPARE(sink.values.last(), 100);
}

void tst_DesignReader::failingAndSequentialDevices_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<bool>("sequential");
    QTest::addColumn<int>("failAt"); // bytes read before read() fails; below 0: counted from the end
    QTest::addColumn<int>("code");   // the last error line; 0: the load succeeds
    // Each case runs for both encodings, since the two are parsed differently but have to report
    // device errors alike.
    for (bool compressed : {false, true}) {
        const char *kind = compressed ? "fast infoset" : "xml";
        // Without a single byte the format cannot be told, so the load ends with code 2. From 8
        // bytes on the format is known, and the same failure gives code 4.
        QTest::addRow("%s, fails at once", kind) << compressed << false << 0 << 2;
        QTest::addRow("%s, fails after the first bytes", kind) << compressed << false << 8 << 4;
        QTest::addRow("%s, fails half way", kind) << compressed << false << 1000 << 4;
        QTest::addRow("%s, fails before the last byte", kind) << compressed << false << -1 << 4;
        QTest::addRow("%s, pipe, fails half way", kind) << compressed << true << 1000 << 4;
        // The limit lies far beyond the data and is never reached, so this row is the plain
        // success case on a device that cannot seek.
        QTest::addRow("%s, pipe, whole document", kind) << compressed << true << INT_MAX << 0;
    }
}

// A read error is never taken for the end of the file, and a pipe is read
// without seeking back after its first bytes were looked at.
void tst_DesignReader::failingAndSequentialDevices()
{
    QFETCH(bool, compressed);
    QFETCH(bool, sequential);
    QFETCH(int, failAt);
    QFETCH(int, code);
    StyleObjectTreeMeta source;
    buildReferenceDocument(&source);
    StyleObjectMetaWriter writer(&source, 0);
    bool written = false;
    const QByteArray bytes = saveToBytes(writer, compressed, &written);
    QVERIFY(written);
    // The rows fail after 1000 bytes and are called half way; this keeps that point well inside
    // the document.
    QVERIFY(bytes.size() > 2000);
    // A negative limit counts back from the end: -1 delivers all but the last byte, which is the
    // hardest error to tell from a normal end.
    VHTest::FailingDevice device(bytes, failAt < 0 ? bytes.size() + failAt : failAt, sequential);

    StyleObjectTreeMeta tree;
    StyleObjectMetaReader reader(&tree, nullptr);
    // A device has no path, so the name passed along takes its place in the error lines.
    const bool loaded = reader.loadFromDevice(&device, QStringLiteral("pipe"));
    if (code == 0) {
        QVERIFY2(loaded, qPrintable(reader.errorString()));
        // Saving both trees and comparing the text covers the whole content at once.
        QCOMPARE(metaXml(&tree), metaXml(&source));
        return;
    }
    QVERIFY(!loaded);
    // Confirms that the device really reported an error, so that a refusal for some other reason
    // does not pass as success.
    QVERIFY(device.failures() > 0);
    QVERIFY2(reader.errorString().endsWith(line(code, QStringLiteral("pipe"))), qPrintable(reader.errorString()));
}

// The clipboard reads single fills and resources with a reader that has no tree.
void tst_DesignReader::readersWithoutTree()
{
    StyleObjectReader reader(nullptr);
    QByteArray fill("<Fill fillType=\"gradient\" opacity=\"0.5\"><Gradient type=\"angular\"><Stop offset=\"1\" color=\"#00ff00\"/></Gradient></Fill>");
    QBuffer fillBuffer(&fill);
    QVERIFY(fillBuffer.open(QIODevice::ReadOnly));
    Kavrin::XmlStreamReader fillStream(&fillBuffer);
    // The value readers expect the stream to stand on the start tag of their element, so it has to
    // be moved there first.
    QVERIFY(fillStream.readNextStartElement());
    StyleShapeFill value;
    QVERIFY(reader.readFill(&fillStream, value));
    QCOMPARE(value.fillType(), int(StyleShapeFill::Gradient));
    QCOMPARE(value.opacity(), 0.5);
    QCOMPARE(value.gradient().type(), int(StyleShapeGradient::Angular));
    QCOMPARE(value.gradient().stops().size(), 1);

    QByteArray resource = "<Resource uid=\"00000009-0000-0000-0000-000000000000\" name=\"p\" content=\""
                          + pixelPng().toBase64() + "\"/>";
    QBuffer resourceBuffer(&resource);
    QVERIFY(resourceBuffer.open(QIODevice::ReadOnly));
    Kavrin::XmlStreamReader resourceStream(&resourceBuffer);
    QVERIFY(resourceStream.readNextStartElement());
    StyleThemeResource item;
    QVERIFY(reader.readResource(&resourceStream, item));
    QCOMPARE(item.uid(), QUuid("{00000009-0000-0000-0000-000000000000}"));
    QCOMPARE(item.image().size(), QSize(2, 2));

    Files files;
    const QString path = files.write(artboardDocument(QString()).toUtf8());
    // A whole document needs a tree to fill. Without one the load has to be refused with an
    // ordinary error line instead of a crash.
    QVERIFY(!reader.load(path));
    QCOMPARE(reader.errorString(), line(4, path));
}

// The moc output is included after this because the class with Q_OBJECT is declared in a source
// file and not in a header; without it the test would not link.
QTEST_MAIN(tst_DesignReader)
#include "tst_designreader.moc"
