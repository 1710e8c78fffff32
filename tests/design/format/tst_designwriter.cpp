/*
 * Checks what the design writers put out, as XML and as Fast Infoset, and what happens to files
 * and devices when a save fails. Content tests build a tree, save it to bytes and compare these
 * with golden files, with expected fragments, or with the XML the Java library decodes from the
 * binary form. Failure tests make a save break through an object that cannot be written, a missing
 * directory, a device that refuses data or a file size limit, then check the reported result and,
 * where an old file existed, that it is untouched. buildAndSave and singleShapeXml supply the
 * documents for most content tests.
 */
#include "DesignTestTrees.h"

#include "../../kavrin/xml/JavaFastInfoset.h"

#include "design/model/StyleObjectLink.h"

#include <QDir>
#include <csignal>
#include <sys/resource.h>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include "common/VHTest.h"

using namespace DesignTest;

namespace {

// One element of a document as seen by an XML parser: name, attributes in
// document order, character content.
struct Node
{
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
};

// Gives the elements as a flat list in the order of their start tags; nesting is not recorded.
// Text goes to the element started last, so <a>x<b/>y</a> gives "x" to a and "y" to b. That is
// enough for comparing two documents, as both are read by the same rule.
QList<Node> infoset(const QByteArray &xml, QString *error)
{
    QList<Node> nodes;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            nodes.append({reader.name().toString(), reader.attributes(), QString()});
        else if (reader.isCharacters() && !reader.isWhitespace() && !nodes.isEmpty())
            nodes.last().text += reader.text();
    }
    // The error is set only on failure and never cleared, so a caller can pass one string to
    // several calls and check it once at the end.
    if (reader.hasError())
        *error = reader.errorString();
    return nodes;
}

// Values equal as text, as numbers (the Java library prints doubles its own
// way) or as Base64 without line breaks.
bool sameValue(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    bool okA = false;
    bool okB = false;
    const double da = a.toDouble(&okA);
    const double db = b.toDouble(&okB);
    // Two numbers are settled here: "200" equals "200.0", and numbers that differ are unequal
    // without a further look. Only values that are not both numbers reach the comparison without
    // whitespace.
    if (okA && okB)
        return da == db;
    QString sa = a;
    QString sb = b;
    sa.remove(QRegularExpression("\\s"));
    sb.remove(QRegularExpression("\\s"));
    return sa == sb;
}

QString compareInfosets(const QByteArray &expected, const QByteArray &actual)
{
    QString error;
    const QList<Node> a = infoset(expected, &error);
    const QList<Node> b = infoset(actual, &error);
    if (!error.isEmpty())
        return error;
    // The counts are compared before the loops, here and for the attributes, because the loops
    // index both lists by the size of the first.
    if (a.size() != b.size())
        return QString("element count %1 vs %2").arg(a.size()).arg(b.size());
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name)
            return QString("element %1: %2 vs %3").arg(i).arg(a[i].name, b[i].name);
        if (a[i].attributes.size() != b[i].attributes.size())
            return QString("attribute count of %1 #%2").arg(a[i].name).arg(i);
        for (int j = 0; j < a[i].attributes.size(); ++j) {
            const QXmlStreamAttribute &x = a[i].attributes.at(j);
            const QXmlStreamAttribute &y = b[i].attributes.at(j);
            // Attributes are compared position by position, so the same attributes in another
            // order count as a difference.
            if (x.name() != y.name() || !sameValue(x.value().toString(), y.value().toString()))
                return QString("%1 #%2: %3=%4 vs %5=%6")
                    .arg(a[i].name)
                    .arg(i)
                    .arg(x.name().toString(), x.value().toString(), y.name().toString(), y.value().toString());
        }
        // Element text gets no tolerance for number format or line breaks, unlike attribute
        // values.
        if (a[i].text != b[i].text)
            return QString("text of %1: %2 vs %3").arg(a[i].name, a[i].text, b[i].text);
    }
    return QString();
}

// Returns what xmllint printed on stderr, or an empty string when it exits with 0. --noout
// suppresses the parsed document and --nonet keeps the parser from fetching anything over the
// network.
QString xmllintCheck(const QString &path)
{
    QProcess p;
    p.start(XmlCanonical::xmllintProgram(), {"--noout", "--nonet", path});
    p.waitForFinished(60000);
    if (p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAllStandardError());
    return QString();
}

// A device that accepts a given number of bytes and then fails every write.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 limit) : m_limit(limit) {}
    QByteArray written;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // A block that would pass the limit is refused whole, never cut. With a limit of 10 and 8
        // bytes stored, a block of 4 fails and the size stays 8, so written never grows beyond
        // m_limit.
        if (written.size() + size > m_limit)
            return -1;
        written.append(data, size);
        return size;
    }

private:
    qint64 m_limit;
};

// Selects one document and the way it is saved: meta picks both the tree class and the writer
// class, componentsOnly goes to the writer's constructor as it is, and empty picks the empty
// document instead of the reference one.
struct GoldenCase
{
    bool meta;
    int componentsOnly;
    bool empty;
};

QByteArray buildAndSave(const GoldenCase &c, bool compressed, bool *ok)
{
    StyleObjectTree plain;
    StyleObjectTreeMeta meta;
    // The cast gives the conditional the interface type, to which the other pointer converts. Both
    // trees exist, but only the chosen one is filled and saved.
    IStyleObjectTree *tree = c.meta ? static_cast<IStyleObjectTree *>(&meta) : &plain;
    if (c.empty)
        buildEmptyDocument(tree);
    else
        buildReferenceDocument(tree);
    if (c.meta) {
        StyleObjectMetaWriter writer(tree, c.componentsOnly);
        return saveToBytes(writer, compressed, ok);
    }
    StyleObjectWriter writer(tree, c.componentsOnly);
    return saveToBytes(writer, compressed, ok);
}

// Builds the smallest document that holds one shape: an artboard with uuid(1) and, inside it, the
// shape with uuid(2). setUp changes the shape, and the whole document comes back as XML, so a row
// can state the attributes it expects as plain text.
QString singleShapeXml(const std::function<void(IStyleObjectTree *, StyleObject *)> &setUp,
                       int kind = StyleObjectKind::Rect)
{
    StyleObjectTreeMeta tree;
    tree.reset();
    StyleObject *board = tree.createArtboard(uuid(1));
    StyleObject *shape = tree.object(tree.create(uuid(2), QUuid(), kind, StyleObjectRef(board)));
    // Values are stated as a reader states them, inside the shape's bracket,
    // so the artboard's layout does not place the shape.
    shape->beginUpdate();
    setUp(&tree, shape);
    // The bracket is closed before the tree is written, so the XML shows the finished state of the
    // shape.
    shape->endUpdate();
    return QString::fromUtf8(metaXml(&tree));
}

} // namespace

// Qt Test calls each private slot as a test; a slot whose name ends in _data supplies the rows for
// the slot without that ending.
class tst_DesignWriter : public QObject
{
    Q_OBJECT

private slots:
    void golden_data();
    void golden();
    void fastInfosetMatchesXml();
    void writtenValues_data();
    void writtenValues();
    void plainAndMetaVariants();
    void componentsOnly();
    void linkFailsTheSave();
    void saveKeepsOldFileOnFailure();
    void saveToMissingDirectory();
    void saveReplacesLongerFile();
    void writeErrorsAreReported_data();
    void writeErrorsAreReported();
    void savingTwiceGivesSameBytes();
    void fullDiskIsReported();
    void shortWriteKeepsOldFile();
};

void tst_DesignWriter::golden_data()
{
    QTest::addColumn<bool>("meta");
    QTest::addColumn<int>("componentsOnly");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << false << 0 << false << "reference-plain.design";
    QTest::newRow("meta") << true << 0 << false << "reference-meta.design";
    QTest::newRow("components only") << true << 1 << false << "reference-components.co-design";
    QTest::newRow("empty") << false << 0 << true << "empty.design";
}

// Set VH_UPDATE_GOLDEN=1 to rewrite the golden files after an intended change.
void tst_DesignWriter::golden()
{
    QFETCH(bool, meta);
    QFETCH(int, componentsOnly);
    QFETCH(bool, empty);
    QFETCH(QString, file);
    bool ok = false;
    const QByteArray xml = buildAndSave({meta, componentsOnly, empty}, false, &ok);
    QVERIFY(ok);
    const QString goldenPath = VHTest::testDataDir() + QStringLiteral("/") + file;
    // Only the presence of the variable counts, so VH_UPDATE_GOLDEN=0 rewrites the files as well.
    // The skip ends the row, because comparing the output with a file just made from it would
    // prove nothing.
    if (qEnvironmentVariableIsSet("VH_UPDATE_GOLDEN")) {
        QVERIFY(JavaFastInfoset::writeAll(goldenPath, xml));
        QSKIP("golden file rewritten");
    }
    const QByteArray golden = JavaFastInfoset::readAll(goldenPath);
    QVERIFY2(!golden.isEmpty(), qPrintable(goldenPath));
    // The comparison as strings comes first because its failure message is readable. The one on
    // bytes still catches what decoding hides, such as different invalid UTF-8 sequences that turn
    // into the same replacement character.
    QCOMPARE(QString::fromUtf8(xml), QString::fromUtf8(golden));
    QCOMPARE(xml, golden);

    // The requirement for xmllint stands after the golden comparison, so that comparison runs
    // first whether or not the tool is there.
    VH_REQUIRE_XMLLINT();
    QTemporaryDir dir;
    const QString path = dir.filePath("out.design");
    QVERIFY(JavaFastInfoset::writeAll(path, xml));
    const QString lint = xmllintCheck(path);
    QVERIFY2(lint.isEmpty(), qPrintable(lint));
}

// The Java library decodes our Fast Infoset to the same infoset as our XML.
void tst_DesignWriter::fastInfosetMatchesXml()
{
    VH_REQUIRE_JAVA_FASTINFOSET();
    VH_REQUIRE_XMLLINT();
    QTemporaryDir dir;
    const QList<GoldenCase> cases{{false, 0, false}, {true, 0, false}, {true, 1, false}, {true, 0, true}};
    QList<JavaFastInfoset::Job> jobs;
    QList<QByteArray> xmls;
    for (int i = 0; i < cases.size(); ++i) {
        bool ok = false;
        const QByteArray finf = buildAndSave(cases[i], true, &ok);
        QVERIFY(ok);
        QVERIFY(finf.startsWith(QByteArray("\xE0\x00\x00\x01", 4)));
        // The XML comes from a second tree, built anew by the same helper. The comparison
        // therefore relies on the builders giving the same document each time.
        xmls.append(buildAndSave(cases[i], false, &ok));
        const QString in = dir.filePath(QString("case%1.design").arg(i));
        QVERIFY(JavaFastInfoset::writeAll(in, finf));
        jobs.append(JavaFastInfoset::Job("FI_SAX_XML", in, dir.filePath(QString("case%1.xml").arg(i))));
    }
    JavaFastInfoset::runJobs(jobs);
    // cases, xmls and jobs run in parallel: index i is the same document in all three.
    for (int i = 0; i < jobs.size(); ++i) {
        QVERIFY2(jobs[i].ok, qPrintable(jobs[i].error));
        const QString lint = xmllintCheck(jobs[i].output);
        QVERIFY2(lint.isEmpty(), qPrintable(lint));
        const QByteArray javaXml = JavaFastInfoset::readAll(jobs[i].output);
        const QString diff = compareInfosets(xmls[i], javaXml);
        QVERIFY2(diff.isEmpty(), qPrintable(QString("case %1: %2").arg(i).arg(diff)));
        // The literal frame is expected only in the two full reference documents, cases 0 and 1.
        // The components-only and the empty case are left out.
        if (!cases[i].empty && cases[i].componentsOnly == 0) {
            // Typed values: the frame size went through the double algorithm
            // (the Java library prints doubles as "200.0").
            QVERIFY(javaXml.contains("<Frame width=\"200.0\" height=\"-1.0\" type=\"AutoHeight\"/>"));
        }
    }
    // Uuids and resource content are stored as raw octets, not as text.
    bool ok = false;
    const QByteArray finf = buildAndSave({true, 0, false}, true, &ok);
    // A uuid takes 16 raw bytes in the binary form against 36 characters as text. The check for
    // the text form matters too: without it, a writer that stored both would pass.
    QVERIFY(finf.contains(uuid(0xC1).toRfc4122()));
    QVERIFY(finf.contains(pixelPng()));
    QVERIFY(!finf.contains(uuid(0xC1).toString(QUuid::WithoutBraces).toLatin1()));
}

void tst_DesignWriter::writtenValues_data()
{
    using SetUp = std::function<void(IStyleObjectTree *, StyleObject *)>;
    // The column type has to be the same type that writtenValues() fetches. The alias is local, so
    // it is declared in both functions, and the two have to change together.
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Reals are written with up to 17 significant digits, which is why 0.1 appears as
    // 0.10000000000000001 while 100 stays short. The absent list holds attributes at their
    // defaults, which must not be written.
    QTest::newRow("0.1 and defaults")
        << SetUp([](IStyleObjectTree *, StyleObject *o) { StyleShape::cast(o)->setPosition(QPointF(0.1, 100)); })
        << int(StyleObjectKind::Rect) << QStringList{"tx=\"0.10000000000000001\"", "ty=\"100\""}
        << QStringList{"rotation=", "cx=", "cy=", "visible=", "minimumWidth", "maximumWidth", "margin",
                       "constraint", "canonical"};
    // The exponent form starts below 1e-4 and from 1e17 on, as with a 17-digit %g in C: 1e17 would
    // need 18 digits.
    QTest::newRow("tiny and huge")
        << SetUp([](IStyleObjectTree *, StyleObject *o) {
               StyleShape::cast(o)->setPosition(QPointF(0.00001, 1e17));
           })
        << int(StyleObjectKind::Rect) << QStringList{"tx=\"1.0000000000000001e-05\"", "ty=\"1e+17\""} << QStringList{};
    // These whole numbers have 15 and 16 digits, fewer than the 17 at which the exponent form
    // would begin, so "e+" must not appear anywhere. Negative zero is expected without its sign.
    QTest::newRow("whole numbers as the 17-digit form")
        << SetUp([](IStyleObjectTree *, StyleObject *o) {
               StyleShape::cast(o)->setPosition(QPointF(-123456789012345.0, -0.0));
               StyleShape::cast(o)->setMinimumSize(QSizeF(1e15, 4503599627370497.0));
           })
        << int(StyleObjectKind::Rect)
        << QStringList{"tx=\"-123456789012345\"", "ty=\"0\"", "minimumWidth=\"1000000000000000\"",
                       "minimumHeight=\"4503599627370497\""}
        << QStringList{"e+"};
    // Each size has one value that must be left out and one that must be written: 0.001 against
    // 0.5 for the minimum, 1000000 against 999999 for the maximum.
    QTest::newRow("size thresholds")
        << SetUp([](IStyleObjectTree *, StyleObject *o) {
               StyleShape::cast(o)->setMinimumSize(QSizeF(0.001, 0.5));
               StyleShape::cast(o)->setMaximumSize(QSizeF(1000000, 999999));
           })
        << int(StyleObjectKind::Rect) << QStringList{"minimumHeight=\"0.5\"", "maximumHeight=\"999999\""}
        << QStringList{"minimumWidth", "maximumWidth"};
    QTest::newRow("hidden") << SetUp([](IStyleObjectTree *, StyleObject *o) { StyleShape::cast(o)->setVisible(false); })
                            << int(StyleObjectKind::Rect) << QStringList{"visible=\"false\""} << QStringList{};
    // Radii and borders follow different rules for negative values: the radius -2 is left out, the
    // border -2 is written. "radiusBottom" is a prefix that covers both bottom corners.
    QTest::newRow("negative radius, negative border")
        << SetUp([](IStyleObjectTree *, StyleObject *o) {
               StyleRect::cast(o)->setCorners(StyleShapeCorners(-2, 3, 0, 0));
               StyleRect::cast(o)->setBorders(QMarginsF(0, -2, 0, 0));
           })
        << int(StyleObjectKind::Rect) << QStringList{"radiusTopRight=\"3\"", "borderTop=\"-2\""}
        << QStringList{"radiusTopLeft", "radiusBottom", "borderLeft", "borderRight", "borderBottom"};
    // The fill type must be written even when the texture holds nothing but defaults; only the
    // child element is left out.
    QTest::newRow("default texture fill")
        << SetUp([](IStyleObjectTree *, StyleObject *o) {
               StyleShapeFill fill;
               fill.setTexture(StyleShapeTexture());
               StyleRect::cast(o)->setFill(fill);
           })
        << int(StyleObjectKind::Rect) << QStringList{"<Fill fillType=\"texture\"/>"} << QStringList{"<Texture"};
    // The alpha value comes first in the colour text: 128 is 80 in hex, followed by 12, ab and ef.
    // An alpha in the colour alone must not produce the transparent attribute.
    QTest::newRow("half transparent colour")
        << SetUp([](IStyleObjectTree *, StyleObject *o) {
               StyleRect::cast(o)->setFill(solid(QColor(0x12, 0xab, 0xef, 128)));
           })
        << int(StyleObjectKind::Rect) << QStringList{"<Fill fillType=\"solid\" color=\"#8012abef\"/>"}
        << QStringList{"transparent"};
    // Here the fill's own opacity is set, and that does bring the transparent attribute, in
    // contrast to the colour alpha in the row above.
    QTest::newRow("none fill keeps only its type")
        << SetUp([](IStyleObjectTree *, StyleObject *o) {
               StyleShapeFill fill;
               fill.setOpacity(0.5);
               StyleRect::cast(o)->setFill(fill);
           })
        << int(StyleObjectKind::Rect) << QStringList{"<Fill fillType=\"none\" transparent=\"true\" opacity=\"0.5\"/>"}
        << QStringList{"color="};
    QTest::newRow("default appearance is empty")
        << SetUp([](IStyleObjectTree *, StyleObject *) {}) << int(StyleObjectKind::Rect)
        << QStringList{"<Appearance/>", "<Rect left=\"0\" top=\"0\" width=\"0\" height=\"0\""}
        << QStringList{"<Fill", "<Stroke"};
    // The type is overwritten after solid() has set a known one. A number without a name must come
    // out as this fixed text.
    QTest::newRow("unknown enum value")
        << SetUp([](IStyleObjectTree *, StyleObject *o) {
               StyleShapeFill fill = solid(Qt::red);
               fill.setFillType(7);
               StyleRect::cast(o)->setFill(fill);
           })
        << int(StyleObjectKind::Rect) << QStringList{"fillType=\"Error - unknown value\""} << QStringList{};
    // Only the nonzero edge is written. The expected text is one string, so it also fixes the
    // order: the right edge comes before width and height.
    QTest::newRow("canonical size")
        << SetUp([](IStyleObjectTree *, StyleObject *o) {
               StyleShape::cast(o)->setCanonicalSize(StyleCanonicalSize(10, 20, 0, 3, 0, 0));
           })
        << int(StyleObjectKind::Rect)
        << QStringList{"canonicalRight=\"3\" canonicalWidth=\"10\" canonicalHeight=\"20\""}
        << QStringList{"canonicalLeft", "canonicalTop"};
    // An empty text must still give the Attributes, Font and Frame elements, but no Blocks. An
    // alignment of 0 is left out.
    QTest::newRow("text frame and paragraph")
        << SetUp([](IStyleObjectTree *, StyleObject *o) {
               StyleText *text = StyleText::cast(o);
               text->setText(QString());
               StyleTextParagraph paragraph;
               paragraph.align = 0;
               text->setParagraph(paragraph);
           })
        << int(StyleObjectKind::Text)
        << QStringList{"<Attributes lineHeight=\"-1\" afterSpacing=\"-1\"/>", "<Font/>", "<Frame width="}
        << QStringList{"Align=", "<Blocks"};
    // P1 lies 1e-13 from the origin and must be left out as if it were exactly there. P2 is
    // written with both coordinates although its y is 0, and a stop with an invalid colour keeps
    // only its offset.
    QTest::newRow("gradient points")
        << SetUp([](IStyleObjectTree *, StyleObject *o) {
               StyleShapeGradient gradient;
               gradient.setP1(QPointF(1e-13, 0));
               gradient.setP2(QPointF(1, 0));
               gradient.setStops({{0.5, QColor()}});
               StyleShapeFill fill;
               fill.setGradient(gradient);
               StyleRect::cast(o)->setFill(fill);
           })
        << int(StyleObjectKind::Rect)
        << QStringList{"<Gradient units=\"unknown\" type=\"linear\">", "<P2 x=\"1\" y=\"0\"/>",
                       "<Stop offset=\"0.5\"/>"}
        << QStringList{"<P1", "<Center", "<Focal"};
}

void tst_DesignWriter::writtenValues()
{
    using SetUp = std::function<void(IStyleObjectTree *, StyleObject *)>;
    QFETCH(SetUp, setUp);
    QFETCH(int, kind);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString xml = singleShapeXml(setUp, kind);
    for (const QString &text : present)
        QVERIFY2(xml.contains(text), qPrintable(text + "\n" + xml));
    // The search covers the whole document, the artboard included. A text listed as absent must
    // therefore not occur in any other element either.
    for (const QString &text : absent)
        QVERIFY2(!xml.contains(text), qPrintable(text + "\n" + xml));
}

void tst_DesignWriter::plainAndMetaVariants()
{
    bool ok = false;
    const QString plain = QString::fromUtf8(buildAndSave({false, 0, false}, false, &ok));
    QVERIFY(ok);
    QVERIFY(plain.contains("<DesignDocument version=\"1.0\" count=\"-1\">"));
    for (const char *meta : {"uuid=", "ForExport", "stateid", "<Metainfo"})
        QVERIFY2(!plain.contains(meta), meta);

    StyleObjectTreeMeta tree;
    buildReferenceDocument(&tree);
    const QString meta = QString::fromUtf8(metaXml(&tree));
    QVERIFY(meta.contains(QString("<DesignDocument version=\"1.0\" count=\"%1\">").arg(tree.objectCount())));
    // Guards the checks below against a reference document that has become too small to say much.
    QVERIFY(tree.objectCount() > 20);
    // Every object element carries its uuid.
    const QRegularExpression objectTag("<(Root|Components|Artboards|Component|State|Artboard|Rect|Line|Ellipse|"
                                       "Polygon|Path|Text|Group|Compound|Grid|Mask)( [^>]*)?>");
    // The element name must be followed by a space or by the end of the tag, so <Artboards> is not
    // mistaken for <Artboard>. End tags do not match, because a slash follows their bracket.
    auto it = objectTag.globalMatch(meta);
    int objects = 0;
    while (it.hasNext()) {
        const auto match = it.next();
        QVERIFY2(match.captured(0).contains(" uuid=\""), qPrintable(match.captured(0)));
        ++objects;
    }
    // Without this count the loop would also pass if the expression matched nothing at all.
    QVERIFY(objects > 20);
    QVERIFY(meta.contains("<Metainfo mod=\"36000250\" ForExport=\"true\"/>"));
    QVERIFY(meta.contains("<Metainfo mod=\"999\">"));
    QVERIFY(meta.contains(QString("<State stateid=\"%1\" name=\"Normal\"").arg(uuid(0x73).toString(QUuid::WithoutBraces))));
    QVERIFY(meta.contains("<Rect ForExport=\"true\" left="));
}

void tst_DesignWriter::componentsOnly()
{
    StyleObjectTreeMeta tree;
    buildReferenceDocument(&tree);
    // Two more artboards give the writer something to leave out, whatever the reference document
    // holds.
    tree.createArtboard(uuid(0xB0));
    tree.createArtboard(uuid(0xB1));
    const QString xml = QString::fromUtf8(metaXml(&tree, 1));
    // The trailing space and the closing bracket keep these searches from matching the <Artboards>
    // container, which has to stay.
    QVERIFY(!xml.contains("<Artboard "));
    QVERIFY(!xml.contains("<Artboard>"));
    QVERIFY(xml.contains("<Component "));
    QVERIFY(xml.contains("<Themes>"));
    QVERIFY(xml.contains("<Resources count=\"2\">"));
    // The container keeps its uuid and an empty Children element; \s* allows for the indentation
    // between the tags.
    const QRegularExpression emptyArtboards("<Artboards uuid=\"[^\"]+\">\\s*<Children/>\\s*</Artboards>");
    QVERIFY2(emptyArtboards.match(xml).hasMatch(), qPrintable(xml));
}

void tst_DesignWriter::linkFailsTheSave()
{
    StyleObjectTreeMeta tree;
    buildEmptyDocument(&tree);
    tree.createLink(uuid(5), tree.root());
    StyleObjectMetaWriter writer(&tree, 0);
    // Starts as true, so the test passes only if the save itself reports the failure.
    bool ok = true;
    const QByteArray partial = saveToBytes(writer, false, &ok);
    QVERIFY(!ok);
    // Output made before the failure has already reached the device: Root is opened but never
    // closed. A caller of saveToDevice must therefore discard the bytes when it reports failure.
    QVERIFY(partial.contains("<Root"));
    QVERIFY(!partial.contains("</Root>"));
}

// Whatever fails, the file that was there stays byte for byte.
void tst_DesignWriter::saveKeepsOldFileOnFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.design");
    const QByteArray old("previous document, precious");
    QVERIFY(JavaFastInfoset::writeAll(path, old));
    StyleObjectTreeMeta tree;
    buildReferenceDocument(&tree);
    // The link makes the save fail in both encodings, as in linkFailsTheSave, but here with a file
    // already at the target path.
    tree.createLink(uuid(5), tree.artboards());
    StyleObjectMetaWriter writer(&tree, 0);
    for (bool compressed : {false, true}) {
        QVERIFY(!writer.save(path, compressed));
        QCOMPARE(JavaFastInfoset::readAll(path), old);
    }
    // Hidden files are listed too, so a temporary file left behind by a failed save would be
    // found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.design"});
}

void tst_DesignWriter::saveToMissingDirectory()
{
    QTemporaryDir dir;
    StyleObjectTreeMeta tree;
    buildReferenceDocument(&tree);
    StyleObjectMetaWriter writer(&tree, 0);
    const QString path = dir.filePath("missing/doc.design");
    for (bool compressed : {false, true}) {
        QVERIFY(!writer.save(path, compressed));
        QVERIFY(!QFile::exists(path));
    }
}

void tst_DesignWriter::saveReplacesLongerFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.design");
    // One MiB of filler is far longer than the empty document. If the save wrote over the old file
    // without cutting it, the rest of the filler would remain and the comparison would fail.
    QVERIFY(JavaFastInfoset::writeAll(path, QByteArray(1 << 20, 'x')));
    StyleObjectTreeMeta tree;
    buildEmptyDocument(&tree);
    StyleObjectMetaWriter writer(&tree, 0);
    QVERIFY(writer.save(path, false));
    QCOMPARE(JavaFastInfoset::readAll(path), metaXml(&tree));
    QVERIFY(writer.save(path, true));
    QCOMPARE(JavaFastInfoset::readAll(path), saveToBytes(writer, true));
}

void tst_DesignWriter::writeErrorsAreReported_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<qint64>("limit");
    // Every limit has to stay below the size of the reference document in both encodings;
    // otherwise the save would fit and rightly succeed.
    for (qint64 limit : {0, 10, 100, 1000}) {
        QTest::addRow("xml %lld", limit) << false << limit;
        QTest::addRow("fast infoset %lld", limit) << true << limit;
    }
}

void tst_DesignWriter::writeErrorsAreReported()
{
    QFETCH(bool, compressed);
    QFETCH(qint64, limit);
    StyleObjectTreeMeta tree;
    buildReferenceDocument(&tree);
    StyleObjectMetaWriter writer(&tree, 0);
    FailingDevice device(limit);
    QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QVERIFY(!writer.saveToDevice(&device, compressed));
    QVERIFY(device.written.size() <= limit);
}

void tst_DesignWriter::savingTwiceGivesSameBytes()
{
    StyleObjectTreeMeta tree;
    buildReferenceDocument(&tree);
    StyleObjectMetaWriter writer(&tree, 0);
    // The same writer object saves twice, so nothing may carry over from the first save, such as
    // string tables that Fast Infoset fills while writing.
    QCOMPARE(saveToBytes(writer, false), saveToBytes(writer, false));
    QCOMPARE(saveToBytes(writer, true), saveToBytes(writer, true));
}

void tst_DesignWriter::fullDiskIsReported()
{
    // On Linux this device refuses each write with "no space left". It is opened unbuffered so
    // that the error arises at the write itself and not at a later flush that saveToDevice would
    // not see.
    QFile full("/dev/full");
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("no /dev/full here");
    StyleObjectTreeMeta tree;
    buildReferenceDocument(&tree);
    StyleObjectMetaWriter writer(&tree, 0);
    QVERIFY(!writer.saveToDevice(&full, false));
    QVERIFY(!writer.saveToDevice(&full, true));
}

// The last buffered bytes reach the disk only when the file is committed: a
// disk that fills up there must fail the save and keep the old file.
void tst_DesignWriter::shortWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.design");
    const QByteArray old("previous document, precious");
    QVERIFY(JavaFastInfoset::writeAll(path, old));
    StyleObjectTreeMeta tree;
    buildReferenceDocument(&tree);
    StyleObjectMetaWriter writer(&tree, 0);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write beyond the file size limit raises SIGXFSZ, which by default ends the process.
    // Ignoring it turns the event into a failed write, so it has to be ignored before the limit is
    // lowered.
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Only the soft limit changes. An unprivileged process may raise it again up to the hard
    // limit, which the restore below depends on.
    tight.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The results are kept and checked only after the limit and the signal handler are restored.
    // QVERIFY returns from the function on failure, and an early return would leave the whole
    // process with a limit of 100 bytes per file.
    const bool savedXml = writer.save(path, false);
    const bool savedFast = writer.save(path, true);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    QVERIFY(!savedXml);
    QVERIFY(!savedFast);
    QCOMPARE(JavaFastInfoset::readAll(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.design"});
}

QTEST_MAIN(tst_DesignWriter)
#include "tst_designwriter.moc"
