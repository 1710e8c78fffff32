/*
 * Checks how a style configuration is read from XML and how its values are then looked up. Small
 * XML snippets go through the reader into a configuration object, whose tables are printed as
 * sorted text lines and compared with the expected lines. The lookup tests share one object that
 * is filled before they run, and compare metrics, hints, palettes, attributes and pixmap names
 * taken from it. The expected sizes depend on the screen that the program's entry point sets up at
 * 120 DPI before the application object exists. Several results hinge on whether a class name was
 * written with or without its namespace.
 */
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QWidget>
#include <QtTest>

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/styles/StyleConfig.h"
#include "kavrin/styles/StyleConfigReader.h"
#include "kavrin/styles/StyleDrawHelpers.h"

using Kavrin::StyleConfig;
using Kavrin::StyleConfigReader;

// Widgets whose meta-object names are the family's, for the class-name rules.
namespace Kavrin {
// Q_OBJECT gives the class its own meta-object name, "Kavrin::RibbonGallery". Both spellings
// matter below: the shared configuration has a record under the full name, while one attribute
// test writes the record without the namespace.
class RibbonGallery : public QWidget
{
    Q_OBJECT
};
// Has a record in the base configuration and one in the shared test configuration, both written
// with the namespace.
class DockTitleBar : public QWidget
{
    Q_OBJECT
};
// First step of a two-level class chain. Its record carries the colours and attributes that the
// derived class is expected to inherit or override.
class HoverBase : public QWidget
{
    Q_OBJECT
};
// Derives from HoverBase so that a lookup by widget has to walk up the inheritance chain. In the
// shared configuration its own record has no colours, so the colours must come from the base
// class.
class HoverDerived : public HoverBase
{
    Q_OBJECT
};
} // namespace Kavrin

namespace {

// Compared word for word with the reader's error string, so a change of wording in the reader has
// to be repeated here.
const QString versionError = QStringLiteral("The file is not an STYLE version 1.0 file.");
// One text stands for several different bounds: size, depth, entity declarations, files per id and
// number of classes. The row name of a failing test tells which bound it was.
const QString limitError = QStringLiteral("The file exceeds the limits of a style configuration file.");

// Wraps a body in the root element and version that the reader accepts. The body is inserted as it
// stands, without escaping, so callers pass finished markup.
QByteArray styleXml(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?>\n<STYLE version=\"1.0\">" + body + "</STYLE>\n";
}

// Reads from memory instead of from a file. The folder "/p/" exists only as text and turns up
// again in expected pixmap paths such as "/p/Dark/a.png". Nothing is cleared here, before or
// after, so on a failed read the caller sees exactly what the reader had stored up to that point.
bool readXml(StyleConfig &config, const QByteArray &xml, const QString &theme, QString *error = nullptr)
{
    // The buffer refers to its own copy of the bytes and has to be open before the reader starts
    // to pull from it.
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    StyleConfigReader reader(QStringLiteral("/p/"), theme, &config);
    const bool ok = reader.read(&buffer);
    if (error)
        *error = reader.errorString();
    return ok;
}

// An invalid colour needs a word of its own, because QColor would otherwise print it as opaque
// black and the two could not be told apart. Valid colours include alpha, so "#010203" comes out
// as "#ff010203".
QString colorText(const QColor &color)
{
    return color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("invalid");
}

// Solid brushes are reduced to their colour. Other patterns show their style number, so a brush
// that was never set reads "style0" and not as some colour.
QString brushText(const QBrush &brush)
{
    return brush.style() == Qt::SolidPattern ? colorText(brush.color())
                                             : QStringLiteral("style%1").arg(int(brush.style()));
}

// Groups and roles are printed as the numbers of Qt's enums. For example "palette 1 6 #ffff0000"
// is the Disabled group, the Text role, in red. Empty levels get a line of their own, because an
// entry that exists without content differs from one that was never created.
void dumpPalette(QStringList &out, const QString &prefix, const StyleConfig::PaletteData &palette)
{
    if (palette.isEmpty())
        out << prefix + QStringLiteral(" (empty)");
    for (auto group = palette.cbegin(); group != palette.cend(); ++group) {
        if (group->isEmpty())
            out << prefix + QStringLiteral(" %1 (empty)").arg(group.key());
        for (auto role = group->cbegin(); role != group->cend(); ++role)
            out << prefix + QStringLiteral(" %1 %2 %3").arg(group.key()).arg(role.key()).arg(brushText(*role));
    }
}

// Gives the stored number and the flag beside it, not the scaled result. Scaling takes place in
// the lookup, so these lines do not depend on the screen.
QString metricText(const StyleConfig::MetricData &metric)
{
    return QStringLiteral("%1 %2").arg(metric.value).arg(metric.scalableDpi ? "scaled" : "unscaled");
}

// Every cell of the nine tables as sorted lines; empty per-class tables show.
QStringList dump(const StyleConfig &c)
{
    QStringList out;
    // Without this guard an untouched configuration would yield the line "palette (empty)", and
    // the comparisons with an empty list would fail.
    if (!c.globalPalette.isEmpty())
        dumpPalette(out, QStringLiteral("palette"), c.globalPalette);
    for (auto it = c.colorStates.cbegin(); it != c.colorStates.cend(); ++it)
        out << QStringLiteral("state %1 %2").arg(it.key()).arg(colorText(*it));
    // The files of one id are joined in stored order, since the lookup takes the first one that
    // fits. Passing both texts in one arg() call keeps a percent sign in the key from being taken
    // as a place marker.
    for (auto it = c.standardPixmaps.cbegin(); it != c.standardPixmaps.cend(); ++it)
        out << QStringLiteral("std %1 %2").arg(it.key(), it->join(QLatin1Char('|')));
    for (auto it = c.globalHints.cbegin(); it != c.globalHints.cend(); ++it)
        out << QStringLiteral("hint %1 %2").arg(it.key()).arg(*it);
    for (auto it = c.globalMetrics.cbegin(); it != c.globalMetrics.cend(); ++it)
        out << QStringLiteral("metric %1 %2").arg(it.key(), metricText(*it));
    // A class key without content is reported too. This shows that the reader opened the class's
    // table even though no value reached it.
    for (auto cls = c.widgetPixmaps.cbegin(); cls != c.widgetPixmaps.cend(); ++cls) {
        if (cls->isEmpty())
            out << QStringLiteral("wpixmap %1 (empty)").arg(cls.key());
        for (auto it = cls->cbegin(); it != cls->cend(); ++it)
            out << QStringLiteral("wpixmap %1 %2 %3").arg(cls.key(), it.key(), it->join(QLatin1Char('|')));
    }
    for (auto cls = c.widgetHints.cbegin(); cls != c.widgetHints.cend(); ++cls) {
        if (cls->isEmpty())
            out << QStringLiteral("whint %1 (empty)").arg(cls.key());
        for (auto it = cls->cbegin(); it != cls->cend(); ++it)
            out << QStringLiteral("whint %1 %2 %3").arg(cls.key(), it.key()).arg(*it);
    }
    for (auto cls = c.widgetMetrics.cbegin(); cls != c.widgetMetrics.cend(); ++cls) {
        if (cls->isEmpty())
            out << QStringLiteral("wmetric %1 (empty)").arg(cls.key());
        for (auto it = cls->cbegin(); it != cls->cend(); ++it)
            out << QStringLiteral("wmetric %1 %2 %3").arg(cls.key(), it.key(), metricText(*it));
    }
    // hover and fill have three states: 1 for "true", 0 for another value that was written, and -1
    // when the attribute is absent. The palette and the sub-controls of the record follow on
    // separate lines.
    for (auto it = c.widgets.cbegin(); it != c.widgets.cend(); ++it) {
        out << QStringLiteral("widget %1 hover=%2 fill=%3").arg(it.key()).arg(it->hover).arg(it->autoFillBackground);
        if (!it->palette.isEmpty())
            dumpPalette(out, QStringLiteral("wpalette ") + it.key(), it->palette);
        for (auto sub = it->subControls.cbegin(); sub != it->subControls.cend(); ++sub)
            dumpPalette(out, QStringLiteral("wsub %1 %2").arg(it.key(), sub.key()), *sub);
    }
    // Sorting removes the iteration order of the containers from the result. The order is by text
    // and not by number, which does no harm as the expected lines are sorted the same way.
    out.sort();
    return out;
}

// Puts expected lines into the order that dump() uses, so the tests can list them in whatever
// order reads best.
QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

// Shared by the lookup tests; loaded for the theme "Dark".
const QByteArray lookupXml = styleXml(R"(
<global>
  <palette theme="Dark">
    <colors colorGroup="Active"><color colorRole="Window">#101010</color></colors>
    <colors colorGroup="Inactive"><color colorRole="Text">#202020</color></colors>
    <colors colorGroup="All"><color colorRole="Base">#303030</color></colors>
  </palette>
  <pixelMetric>
    <metric number="Scaled">10</metric>
    <metric number="Unscaled" scalableDpi="false">10</metric>
    <metric number="Shadowed">4</metric>
    <metric number="NotSetGlobal">-23576</metric>
  </pixelMetric>
  <styleHint>
    <hint number="GlobalHint">5</hint>
    <hint number="NotSetHint">-23576</hint>
    <hint number="Shadowed">6</hint>
  </styleHint>
  <standardPixmap>
    <colorState theme="Dark" state="Black">#111111</colorState>
    <colorState theme="Dark" state="Color3">#393939</colorState>
    <pixmap id="Image_Close" size="9">close-9x9.png</pixmap>
    <pixmap id="Image_Close" size="11">close-11x11.png</pixmap>
    <pixmap id="Image_Close" size="13">close-13x13.png</pixmap>
    <pixmap id="Image_Close" size="13">second-13x13.png</pixmap>
    <pixmap id="Image_Close" size="18">close-18x18.png</pixmap>
    <pixmap id="Image_Normal" size="9">normal-9x9.png</pixmap>
    <pixmap id="Image_Normal" size="18">normal-18x18.png</pixmap>
  </standardPixmap>
</global>
<widget className="Kavrin::DockTitleBar">
  <pixelMetric>
    <metric number="Shadowed">8</metric>
    <metric number="NotSetClass">-23576</metric>
  </pixelMetric>
  <styleHint>
    <hint number="Shadowed">9</hint>
    <hint number="NotSetClass">-23576</hint>
  </styleHint>
</widget>
<widget className="QScrollBar">
  <pixelMetric><metric number="Shadowed" scalableDpi="false">12</metric></pixelMetric>
  <styleHint><hint number="Shadowed">13</hint></styleHint>
  <subControl id="Handle">
    <palette theme="Dark">
      <colors colorGroup="Active"><color colorRole="Button">#414141</color></colors>
    </palette>
  </subControl>
</widget>
<widget className="RibbonBar">
  <pixelMetric><metric number="Shadowed">20</metric></pixelMetric>
  <palette theme="Dark">
    <colors colorGroup="Active"><color colorRole="Window">#515151</color></colors>
  </palette>
  <subControl id="Tab">
    <palette theme="Dark">
      <colors colorGroup="Active"><color colorRole="ButtonText">#525252</color></colors>
    </palette>
  </subControl>
  <pixmaps>
    <pixmap theme="Dark" id="Back">first.png</pixmap>
    <pixmap theme="Dark" id="Back">second.png</pixmap>
  </pixmaps>
</widget>
<widget className="Kavrin::RibbonGallery">
  <palette theme="Dark">
    <colors colorGroup="Active"><color colorRole="Window">#616161</color></colors>
  </palette>
  <subControl id="Item">
    <palette theme="Dark">
      <colors colorGroup="Disabled"><color colorRole="Text">#626262</color></colors>
    </palette>
  </subControl>
</widget>
<widget className="HoverBase" hover="true" autoFillBackground="true">
  <palette theme="Dark">
    <colors colorGroup="Active"><color colorRole="Window">#717171</color></colors>
    <colors colorGroup="Disabled"><color colorRole="Text">#727272</color></colors>
    <colors colorGroup="All"><color colorRole="Text">#737373</color><color colorRole="Base">#747474</color></colors>
  </palette>
</widget>
<widget className="HoverDerived" hover="false"/>
<widget className="QWidget" autoFillBackground="true"/>
<widget className="PaletteOfOtherTheme" hover="true">
  <palette theme="Light">
    <colors colorGroup="Active"><color colorRole="Window">#818181</color></colors>
  </palette>
</widget>
)");

} // namespace

// Holds the test functions, which Qt Test runs in the order of their declaration. A function whose
// name ends in _data fills the table of rows for its partner, which then runs once for each row.
// The configuration that the lookup tests use is read a single time in initTestCase(), so those
// tests must leave its tables as they are.
class TestStyleConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void baseFile();
    void loadFile();
    void readerResult_data();
    void readerResult();
    void readerTables_data();
    void readerTables();

    void pixelMetric_data();
    void pixelMetric();
    void styleHint_data();
    void styleHint();
    void palettes();
    void widgetAttributes_data();
    void widgetAttributes();
    void pixmapNames();
    void subControls_data();
    void subControls();
    void metaObjectClassName_data();
    void metaObjectClassName();
    void lookupsFollowTableChanges();

private:
    // Filled by initTestCase() from lookupXml and afterwards only queried. Tests that need to
    // change tables create a configuration of their own.
    StyleConfig lookup;
};

void TestStyleConfig::initTestCase()
{
    // main() runs the program at 120 DPI with Qt's scaling off, so that scaled
    // and unscaled metrics differ.
    QCOMPARE(Kavrin::kvr_getDPI(nullptr), 120.0);
    QVERIFY(!Kavrin::kvr_isDPIScalingActive());
    QString error;
    // Shows the reader's own message on failure. A failure here makes Qt Test skip the remaining
    // test functions, which would otherwise query an empty or half-filled configuration.
    QVERIFY2(readXml(lookup, lookupXml, QStringLiteral("Dark"), &error), qPrintable(error));
}

// Loads the configuration built into the program's resources and compares its full content, so an
// added, removed or changed entry there has to be repeated in the list below. The second half
// checks a few lookups, a failing load and clear().
void TestStyleConfig::baseFile()
{
    // Expected from the listing of the base configuration, not from the file.
    const QStringList expected = sorted({
        QStringLiteral("metric ToggleSwitchThumbSize 2 scaled"),
        QStringLiteral("palette 0 12 #ff266f9c"),
        QStringLiteral("palette 0 13 #ffffffff"),
        QStringLiteral("palette 2 12 #ff266f9c"),
        QStringLiteral("palette 2 13 #ffffffff"),
        QStringLiteral("palette 0 20 #ff707070"),
        QStringLiteral("palette 2 20 #ff707070"),
        QStringLiteral("palette 1 0 #ff848484"),
        QStringLiteral("palette 1 6 #ff848484"),
        QStringLiteral("palette 1 8 #ff848484"),
        QStringLiteral("widget Kavrin::RibbonGallery hover=1 fill=-1"),
        QStringLiteral("widget Kavrin::DockDocumentLayoutPanel hover=-1 fill=1"),
        QStringLiteral("widget Kavrin::DockCentralPanel hover=-1 fill=1"),
        QStringLiteral("widget Kavrin::DockTitleBar hover=0 fill=0"),
        QStringLiteral("wmetric Kavrin::DockTitleBar DockWidgetTitleMargin 1 scaled"),
    });

    StyleConfig config;
    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    QCOMPARE(dump(config), expected);

    // The metric is stored for Kavrin::DockTitleBar and the lookup gets the short name, so this
    // also covers the added namespace. The default of 7 is far from the scaled 1, which makes a
    // wrong fallback visible.
    QWidget widget;
    bool found = false;
    QCOMPARE(config.pixelMetric(&widget, QStringLiteral("DockTitleBar"), QStringLiteral("DockWidgetTitleMargin"), 7, &found),
             Kavrin::kvr_DPIScaled(1, &widget));
    QVERIFY(found);
    // There is no record for QWidget and no global metric of this name, so the default comes back
    // unscaled. The flag is still true from the call before, which proves that a miss sets it to
    // false.
    QCOMPARE(config.pixelMetric(&widget, QStringLiteral("QWidget"), QStringLiteral("DockWidgetTitleMargin"), 7, &found), 7);
    QVERIFY(!found);
    // Scaled at 120 DPI: 2 * 1.25 rounds to 3.
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("ToggleSwitchThumbSize"), 0, &found), 3);
    QVERIFY(found);

    // The lower-case theme names another file, which does not exist; the
    // failed load still empties the configuration.
    QVERIFY(!config.load(QStringLiteral(":/res/Base/"), QStringLiteral("default")));
    QCOMPARE(dump(config), QStringList());

    // Loads again so that clear() has something to remove; after the failed load above the tables
    // are already empty.
    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    config.clear();
    QCOMPARE(dump(config), QStringList());
}

// Covers the choice of file name, the joining of folder and name, and the state of the tables
// after each kind of failure. The same object is loaded again and again on purpose, so values left
// over from an earlier load would show up.
void TestStyleConfig::loadFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    // QVERIFY expands to a plain return on failure, hence a lambda without a result. The file is
    // closed when the local QFile goes out of scope, so the content is on disk before load() reads
    // it. Writing to an existing name replaces the old content.
    auto write = [&](const QString &name, const QByteArray &content) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // The two files carry different hint names, H and D, so the dump reveals which one was read:
    // this one for "Dark", the other for "Default".
    write(QStringLiteral("styleconfig.xml"),
          styleXml("<global><styleHint><hint number=\"H\">1</hint></styleHint></global>"));
    write(QStringLiteral("default_styleconfig.xml"),
          styleXml("<global><styleHint><hint number=\"D\">2</hint></styleHint></global>"));

    StyleConfig config;
    QVERIFY(config.load(folder, QStringLiteral("Dark")));
    QCOMPARE(dump(config), QStringList{ QStringLiteral("hint H 1") });
    // Loads into an object that still holds H. The dump must list D alone, which shows that load()
    // empties the tables before it reads.
    QVERIFY(config.load(folder, QStringLiteral("Default")));
    QCOMPARE(dump(config), QStringList{ QStringLiteral("hint D 2") });

    // The folder is joined as given: without its separator the name is wrong.
    QVERIFY(!config.load(dir.path(), QStringLiteral("Dark")));
    QCOMPARE(dump(config), QStringList());
    // Fills the tables again, so that the empty dump after the next failing load is the work of
    // that load.
    QVERIFY(config.load(folder, QStringLiteral("Dark")));
    QVERIFY(!config.load(QString(), QStringLiteral("Dark")));
    QCOMPARE(dump(config), QStringList());

    // A file that cannot be read as one (a folder of that name).
    QVERIFY(QDir(folder).mkpath(QStringLiteral("sub/styleconfig.xml")));
    QVERIFY(!config.load(folder + QStringLiteral("sub/"), QStringLiteral("Dark")));

    // Broken XML: the result is false, the tables keep what came before the fault.
    write(QStringLiteral("styleconfig.xml"),
          "<STYLE version=\"1.0\"><global><styleHint><hint number=\"H\">1</hint></styleHint></global><widget");
    QVERIFY(!config.load(folder, QStringLiteral("Dark")));
    QCOMPARE(dump(config), QStringList{ QStringLiteral("hint H 1") });
}

// Rows for whole documents, good and bad: the XML, the expected result, the exact error text and
// the tables afterwards. On failing rows the last column tells how far the reader got. An empty
// list means the document was refused before a record was stored.
void TestStyleConfig::readerResult_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("tables");

    // Serves as a marker in most rows. If "hint H 1" is in the result, the reader reached and
    // stored this record before or in spite of what the row adds.
    const QByteArray someHint = "<global><styleHint><hint number=\"H\">1</hint></styleHint></global>";
    QTest::addRow("version 1.0") << styleXml(someHint) << true << QString() << QStringList{ "hint H 1" };
    QTest::addRow("comments and doctype")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE STYLE><!-- c --><STYLE version=\"1.0\"><!-- c -->"
           + someHint + "</STYLE>"
        << true << QString() << QStringList{ "hint H 1" };
    // This row and the next two are refused at the root element, before the marker is read. A root
    // named "style" fails with the same version message although its version is right, because
    // element names are compared with their case.
    QTest::addRow("version 1.1") << "<STYLE version=\"1.1\">" + someHint + "</STYLE>" << false << versionError
                                 << QStringList();
    QTest::addRow("no version") << "<STYLE>" + someHint + "</STYLE>" << false << versionError << QStringList();
    QTest::addRow("other root") << "<style version=\"1.0\">" + someHint + "</style>" << false << versionError
                                << QStringList();
    // The text comes from Qt's XML stream reader, as do those for mismatched tags and unexpected
    // child elements further down. Only the version and limit messages are the reader's own.
    QTest::addRow("empty file") << QByteArray() << false << QString("Premature end of document.") << QStringList();
    // An unknown element is skipped with its whole content, so the valid-looking hint X inside it
    // is not stored. A hint element inside pixelMetric counts as unknown there, so Y is dropped as
    // well and leaves no metric behind.
    QTest::addRow("unknown elements skipped")
        << styleXml("<extra><global><styleHint><hint number=\"X\">9</hint></styleHint></global></extra>" + someHint
                    + "<global><pixelMetric><hint number=\"Y\">3</hint></pixelMetric></global>")
        << true << QString() << QStringList{ "hint H 1" };
    // The end tag "mertic" breaks the document while the value of M is being read, so M is not
    // stored. The metric table of QMenu has been opened by then and shows as empty, while the
    // widget record and hint A, both complete, remain.
    QTest::addRow("broken after a record")
        << QByteArray("<STYLE version=\"1.0\">" + someHint + "<widget className=\"QMenu\" hover=\"true\">"
                      "<styleHint><hint number=\"A\">4</hint></styleHint><pixelMetric><metric number=\"M\">5</mertic>")
        << false << QString("Opening and ending tag mismatch.")
        << QStringList{ "hint H 1", "whint QMenu A 4", "widget QMenu hover=1 fill=-1", "wmetric QMenu (empty)" };
    // A value may hold text only. The child element makes reading the text fail before B is
    // stored, and the marker from before remains.
    QTest::addRow("element inside a value")
        << styleXml(someHint + "<global><styleHint><hint number=\"B\">2<b/></hint></styleHint></global>") << false
        << QString("Expected character data.") << QStringList{ "hint H 1" };

    // Bounds on outside input.
    QTest::addRow("entity declaration")
        << QByteArray("<!DOCTYPE STYLE [<!ENTITY a \"aaaaaaaa\">]><STYLE version=\"1.0\">" + someHint + "</STYLE>")
        << false << limitError << QStringList();
    // One level more than the bound. The root element does not count: MaxDepth nested elements
    // below it are accepted in the row "nesting at the bound", and one more is refused. The marker
    // comes first in both documents and is therefore kept.
    QByteArray deep;
    for (int i = 0; i < StyleConfigReader::MaxDepth + 1; ++i)
        deep += "<x>";
    for (int i = 0; i < StyleConfigReader::MaxDepth + 1; ++i)
        deep += "</x>";
    QTest::addRow("nesting too deep") << styleXml(someHint + deep) << false << limitError
                                      << QStringList{ "hint H 1" };
    QByteArray deepEnough;
    for (int i = 0; i < StyleConfigReader::MaxDepth; ++i)
        deepEnough += "<x>";
    for (int i = 0; i < StyleConfigReader::MaxDepth; ++i)
        deepEnough += "</x>";
    QTest::addRow("nesting at the bound") << styleXml(someHint + deepEnough) << true << QString()
                                          << QStringList{ "hint H 1" };
    // The comment text alone has MaxFileSize bytes, so with the markup around it the document is
    // over the bound. The marker is not in the tables although it stands at the start, so the size
    // is checked before content is stored.
    QTest::addRow("file too large")
        << styleXml(someHint + "<!--" + QByteArray(StyleConfigReader::MaxFileSize, 'c') + "-->") << false
        << limitError << QStringList();
    // The colorState has to come first, because standard pixmaps are stored only after a state of
    // the current theme has been seen. Without it the list would stay empty and the bound would
    // not be reached.
    QByteArray manyFiles = "<global><standardPixmap><colorState theme=\"Dark\" state=\"Black\">#000000</colorState>";
    for (int i = 0; i < StyleConfigReader::MaxPixmapFiles + 1; ++i)
        manyFiles += "<pixmap id=\"I\">f.png</pixmap>";
    manyFiles += "</standardPixmap></global>";
    // The file that breaks the bound is not added: out of MaxPixmapFiles + 1 entries the first
    // MaxPixmapFiles stay in the table.
    QStringList limitedFiles;
    for (int i = 0; i < StyleConfigReader::MaxPixmapFiles; ++i)
        limitedFiles << QStringLiteral("f.png");
    QTest::addRow("too many files for one id")
        << styleXml(manyFiles) << false << limitError
        << QStringList{ "state 0 #ff000000", "std I " + limitedFiles.join(QLatin1Char('|')) };
    // Each class name is different (C0, C1 and so on), since a repeated name would replace its
    // record and not add to the count.
    QByteArray manyClasses;
    for (int i = 0; i < StyleConfigReader::MaxWidgetClasses + 1; ++i)
        manyClasses += "<widget className=\"C" + QByteArray::number(i) + "\"/>";
    // The empty list in the last column is not an expectation here. readerResult() recognises the
    // row by its name and compares the number of records instead.
    QTest::addRow("too many classes") << styleXml(manyClasses) << false << limitError << QStringList();
}

// Reads each document for the theme "Dark" into a new configuration, then compares the result, the
// message and the tables. The tables are compared on failing rows too, because what stays after an
// error is part of the behaviour being tested.
void TestStyleConfig::readerResult()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(QStringList, tables);

    StyleConfig config;
    QString actualError;
    QCOMPARE(readXml(config, xml, QStringLiteral("Dark"), &actualError), ok);
    QCOMPARE(actualError, error);
    // Tied to the row's name, so renaming the row means changing this text as well. The QByteArray
    // makes this a comparison of the characters and not of two pointers.
    if (QTest::currentDataTag() == QByteArray("too many classes"))
        QCOMPARE(config.widgets.size(), StyleConfigReader::MaxWidgetClasses);
    else
        QCOMPARE(dump(config), sorted(tables));
}

// Rows for documents that are read without an error. They show which elements a theme selects, how
// names and values are converted, and what happens to repeated entries.
void TestStyleConfig::readerTables_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("tables");

    // One palette that names two themes in a comma-separated list. Group 0 and role 10 in the
    // expected line are Active and Window.
    const QByteArray twoThemes = "<global><palette theme=\"DarkGray,Black\"><colors colorGroup=\"Active\">"
                                 "<color colorRole=\"Window\">#010203</color></colors></palette></global>";
    QTest::addRow("theme list, first") << "DarkGray" << styleXml(twoThemes) << QStringList{ "palette 0 10 #ff010203" };
    QTest::addRow("theme list, second") << "Black" << styleXml(twoThemes) << QStringList{ "palette 0 10 #ff010203" };
    // "Dark" is the start of "DarkGray" but not an entry of the list. Entries have to match as a
    // whole, so the palette is not taken.
    QTest::addRow("theme list, prefix only") << "Dark" << styleXml(twoThemes) << QStringList();
    // Entries are not trimmed. The second one is " Black" with its leading space, which differs
    // from "Black".
    QTest::addRow("theme list, space kept")
        << "Black"
        << styleXml("<global><palette theme=\"DarkGray, Black\"><colors colorGroup=\"Active\">"
                    "<color colorRole=\"Window\">#010203</color></colors></palette></global>")
        << QStringList();
    QTest::addRow("palette without theme")
        << "" << styleXml("<global><palette><colors><color colorRole=\"Window\">#010203</color></colors></palette></global>")
        << QStringList();

    // Names are matched exactly. Of the roles, "Accent", "NoRole" and "text" are dropped, while
    // "NColorRoles" is accepted and stored as number 22. An unknown group name such as "Whatever"
    // falls back to Active, group 0. A colour that cannot be parsed is stored as invalid, a
    // repeated role takes the last value, here red, and a colors element without content still
    // creates its group.
    QTest::addRow("group and role names")
        << "Dark"
        << styleXml("<global><palette theme=\"Dark\">"
                    "<colors colorGroup=\"Disabled\"><color colorRole=\"Text\">#111111</color>"
                    "<color colorRole=\"Accent\">#222222</color><color colorRole=\"NoRole\">#222222</color>"
                    "<color colorRole=\"text\">#222222</color><color colorRole=\"PlaceholderText\">#333333</color>"
                    "<color colorRole=\"NColorRoles\">#444444</color><color colorRole=\"Base\">nonsense</color>"
                    "<color colorRole=\"Text\">red</color></colors>"
                    "<colors colorGroup=\"Whatever\"><color colorRole=\"Light\">#555555</color></colors>"
                    "<colors colorGroup=\"All\"><color colorRole=\"ToolTipText\">#666666</color></colors>"
                    "<colors colorGroup=\"Current\"><color colorRole=\"ToolTipBase\">#777777</color></colors>"
                    "<colors colorGroup=\"Inactive\"/>"
                    "</palette></global>")
        << QStringList{ "palette 1 6 #ffff0000", "palette 1 20 #ff333333", "palette 1 22 #ff444444",
                        "palette 1 9 invalid", "palette 0 2 #ff555555", "palette 5 19 #ff666666",
                        "palette 4 18 #ff777777", "palette 2 (empty)" };
    // "Normal" is another name for Active in Qt, so both elements write group 0. The later one
    // replaces the group instead of merging with it, so Window and Text are gone and Base alone
    // remains.
    QTest::addRow("second colors of a group wins whole")
        << "Dark"
        << styleXml("<global><palette theme=\"Dark\">"
                    "<colors colorGroup=\"Active\"><color colorRole=\"Window\">#010101</color>"
                    "<color colorRole=\"Text\">#020202</color></colors>"
                    "<colors colorGroup=\"Normal\"><color colorRole=\"Base\">#030303</color></colors>"
                    "</palette></global>")
        << QStringList{ "palette 0 9 #ff030303" };

    // A metric is scaled if scalableDpi is absent, empty or exactly "true"; "True", "False" and
    // "no" switch scaling off. Text that is no number becomes 0, and a repeated name takes both
    // value and flag from the last entry. The value -23576 is stored like any other number, as its
    // special treatment belongs to the lookups.
    QTest::addRow("metrics and hints")
        << "Dark"
        << styleXml("<global><pixelMetric>"
                    "<metric number=\"Absent\">5</metric><metric number=\"True\" scalableDpi=\"true\">6</metric>"
                    "<metric number=\"Capital\" scalableDpi=\"False\">7</metric>"
                    "<metric number=\"CapitalTrue\" scalableDpi=\"True\">8</metric>"
                    "<metric number=\"Empty\" scalableDpi=\"\">9</metric>"
                    "<metric number=\"Text\">twelve</metric><metric number=\"Negative\">-3</metric>"
                    "<metric number=\"Again\">1</metric><metric number=\"Again\" scalableDpi=\"no\">2</metric>"
                    "</pixelMetric><styleHint><hint number=\"H\">x</hint><hint number=\"N\">-23576</hint>"
                    "<metric number=\"Stray\">1</metric></styleHint></global>")
        << QStringList{ "metric Absent 5 scaled",       "metric True 6 scaled",      "metric Capital 7 unscaled",
                        "metric CapitalTrue 8 unscaled", "metric Empty 9 scaled",     "metric Text 0 scaled",
                        "metric Negative -3 scaled",     "metric Again 2 unscaled",   "hint H 0",
                        "hint N -23576" };

    // Pixmap elements count only after a colorState of the current theme, so both "Early" files
    // are dropped, the second despite the "Light" state before it. Once that state has been seen,
    // later global sections profit too, which is why "Next" is stored. The theme of a colorState
    // is compared as a whole and not as a list, so Gray with "Dark,Light" is left out. Files keep
    // document order and duplicates, whatever their size attribute says.
    QTest::addRow("standard pixmaps")
        << "Dark"
        << styleXml("<global><standardPixmap>"
                    "<pixmap id=\"Early\">dropped-9x9.png</pixmap>"
                    "<colorState theme=\"Light\" state=\"Black\">#010101</colorState>"
                    "<pixmap id=\"Early\">dropped-11x11.png</pixmap>"
                    "<colorState theme=\"Dark\" state=\"Black\">#020202</colorState>"
                    "<colorState theme=\"Dark\" state=\"Black2\">#030303</colorState>"
                    "<colorState theme=\"Dark\" state=\"Purple\">#040404</colorState>"
                    "<colorState theme=\"Dark,Light\" state=\"Gray\">#050505</colorState>"
                    "<pixmap id=\"Late\" size=\"9\">b-9x9.png</pixmap><pixmap id=\"Late\">a-9x9.png</pixmap>"
                    "<pixmap id=\"Late\">b-9x9.png</pixmap>"
                    "</standardPixmap></global>"
                    "<global><standardPixmap><pixmap id=\"Next\">c.png</pixmap></standardPixmap></global>")
        << QStringList{ "state 0 #ff020202", "state 5 #ff030303", "state 10 #ff040404",
                        "std Late b-9x9.png|a-9x9.png|b-9x9.png", "std Next c.png" };

    // Read twice, for two themes. Here the theme attribute is a list again, and an entry without
    // one (c.png) is taken for neither theme.
    const QByteArray widgetPixmaps = styleXml("<widget className=\"QMenu\"><pixmaps>"
                                              "<pixmap theme=\"Dark,Single\" id=\"Check\">a.png</pixmap>"
                                              "<pixmap theme=\"Single\" id=\"Check\">b.png</pixmap>"
                                              "<pixmap id=\"Check\">c.png</pixmap>"
                                              "<pixmap theme=\"Light\" id=\"Other\">d.png</pixmap>"
                                              "</pixmaps></widget>");
    // For "Dark" the theme's name goes between the reader's folder and the file name, giving
    // "/p/Dark/a.png".
    QTest::addRow("widget pixmaps, themed folder")
        << "Dark" << widgetPixmaps
        << QStringList{ "wpixmap QMenu Check /p/Dark/a.png", "widget QMenu hover=-1 fill=-1" };
    // For "Single" the files lie directly in the reader's folder. Two entries match this theme,
    // and both are kept in document order.
    QTest::addRow("widget pixmaps, single folder")
        << "Single" << widgetPixmaps
        << QStringList{ "wpixmap QMenu Check /p/a.png|/p/b.png", "widget QMenu hover=-1 fill=-1" };

    // A second record for a class treats its parts differently. Attributes, palette and
    // sub-controls are replaced as a whole: hover becomes 0 because "yes" is not "true", fill
    // returns to -1, and the Window colour and "Tab" disappear. Metrics and hints are merged by
    // name, so A stays and B gets its new value and flag, while pixmap files are appended to those
    // already listed.
    QTest::addRow("duplicate widget records")
        << "Dark"
        << styleXml("<widget className=\"Kavrin::RibbonBar\" hover=\"true\" autoFillBackground=\"true\">"
                    "<palette theme=\"Dark\"><colors><color colorRole=\"Window\">#010101</color></colors></palette>"
                    "<subControl id=\"Tab\"><palette theme=\"Dark\"><colors><color colorRole=\"Text\">#020202</color>"
                    "</colors></palette></subControl>"
                    "<pixelMetric><metric number=\"A\">1</metric><metric number=\"B\">2</metric></pixelMetric>"
                    "<styleHint><hint number=\"A\">1</hint></styleHint>"
                    "<pixmaps><pixmap theme=\"Dark\" id=\"P\">one.png</pixmap></pixmaps>"
                    "</widget>"
                    "<widget className=\"Kavrin::RibbonBar\" hover=\"yes\">"
                    "<subControl id=\"Menu\"><palette theme=\"Dark\"><colors><color colorRole=\"Text\">#030303</color>"
                    "</colors></palette></subControl>"
                    "<pixelMetric><metric number=\"B\" scalableDpi=\"false\">3</metric></pixelMetric>"
                    "<styleHint><hint number=\"C\">4</hint></styleHint>"
                    "<pixmaps><pixmap theme=\"Dark\" id=\"P\">two.png</pixmap></pixmaps>"
                    "</widget>")
        << QStringList{ "widget Kavrin::RibbonBar hover=0 fill=-1",
                        "wsub Kavrin::RibbonBar Menu 0 6 #ff030303",
                        "wmetric Kavrin::RibbonBar A 1 scaled",
                        "wmetric Kavrin::RibbonBar B 3 unscaled",
                        "whint Kavrin::RibbonBar A 1",
                        "whint Kavrin::RibbonBar C 4",
                        "wpixmap Kavrin::RibbonBar P /p/Dark/one.png|/p/Dark/two.png" };

    // Only a palette directly below the sub-control and for the current theme is used. In "Item"
    // the later "Gray" palette neither replaces nor clears the "Dark" one. "Skipped" has its
    // palette inside an unknown element and "OtherTheme" has none for "Dark", so neither gets an
    // entry. In "Replaced" the second matching palette discards the first, which leaves Inactive
    // Base (2 and 9).
    QTest::addRow("sub-controls")
        << "Dark"
        << styleXml("<widget className=\"QMenu\">"
                    "<subControl id=\"Item\">"
                    "<palette theme=\"Light\"><colors><color colorRole=\"Text\">#010101</color></colors></palette>"
                    "<palette theme=\"Dark\"><colors><color colorRole=\"Text\">#020202</color></colors></palette>"
                    "<palette theme=\"Gray\"><colors><color colorRole=\"Text\">#030303</color></colors></palette>"
                    "</subControl>"
                    "<subControl id=\"Skipped\"><wrapper><palette theme=\"Dark\"><colors>"
                    "<color colorRole=\"Text\">#040404</color></colors></palette></wrapper></subControl>"
                    "<subControl id=\"OtherTheme\"><palette theme=\"Light\"><colors>"
                    "<color colorRole=\"Text\">#050505</color></colors></palette></subControl>"
                    "<subControl id=\"Replaced\">"
                    "<palette theme=\"Dark\"><colors colorGroup=\"Active\"><color colorRole=\"Text\">#060606</color>"
                    "</colors></palette>"
                    "<palette theme=\"Dark\"><colors colorGroup=\"Inactive\"><color colorRole=\"Base\">#070707</color>"
                    "</colors></palette>"
                    "</subControl>"
                    "</widget>")
        << QStringList{ "widget QMenu hover=-1 fill=-1", "wsub QMenu Item 0 6 #ff020202",
                        "wsub QMenu Replaced 2 9 #ff070707" };
}

// Every row must be read without an error, and on failure the reader's message is shown. An empty
// list in the row means that the document was valid but left nothing in the tables.
void TestStyleConfig::readerTables()
{
    QFETCH(QString, theme);
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, tables);

    StyleConfig config;
    QString error;
    QVERIFY2(readXml(config, xml, theme, &error), qPrintable(error));
    QCOMPARE(dump(config), sorted(tables));
}

// Rows for the order of a metric lookup: the record of the class first, then the global table,
// then the caller's default, which is -1 in this test.
void TestStyleConfig::pixelMetric_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("found");

    // Scaled values at 120 DPI: 10 -> 13, 8 -> 10, 4 -> 5.
    QTest::addRow("global scaled") << "QWidget" << "Scaled" << 13 << true;
    QTest::addRow("global unscaled") << "QWidget" << "Unscaled" << 10 << true;
    QTest::addRow("empty class name") << "" << "Scaled" << 13 << true;
    QTest::addRow("empty metric name") << "DockTitleBar" << "" << -1 << false;
    QTest::addRow("missing") << "DockTitleBar" << "Missing" << -1 << false;
    // The stored value -23576 means "not set". The lookup reports a miss and returns the default,
    // neither scaling nor returning the number itself.
    QTest::addRow("not set globally") << "QWidget" << "NotSetGlobal" << -1 << false;
    // The class value 8 wins over the global 4 and is scaled: 8 * 1.25 = 10. The global value
    // would have given 5.
    QTest::addRow("family class qualified") << "DockTitleBar" << "Shadowed" << 10 << true;
    // A name that already has the namespace is not given a second one, so both spellings reach the
    // same record.
    QTest::addRow("family class already qualified") << "Kavrin::DockTitleBar" << "Shadowed" << 10 << true;
    // The class value counts as not set, so the search moves on to the global table, which has no
    // entry of this name either.
    QTest::addRow("not set for the class") << "DockTitleBar" << "NotSetClass" << -1 << false;
    QTest::addRow("class without the metric") << "DockTitleBar" << "Scaled" << 13 << true;
    // The record switches scaling off for this class, so 12 is returned unchanged. The flag
    // belongs to the single entry and is not taken from the global metric of the same name.
    QTest::addRow("Qt class") << "QScrollBar" << "Shadowed" << 12 << true;
    // With a small q the name is turned into "Kavrin::qScrollBar", which has no record. The result
    // is the global 4, scaled to 5.
    QTest::addRow("Qt class lower case is a family name") << "qScrollBar" << "Shadowed" << 5 << true;
    // Written without the namespace: qualified lookups never reach it.
    QTest::addRow("record without namespace") << "RibbonBar" << "Shadowed" << 5 << true;
}

// Asks for each row twice, with a widget and without one. On the single 120 DPI screen both must
// give the same value.
void TestStyleConfig::pixelMetric()
{
    QFETCH(QString, className);
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(bool, found);

    QWidget widget;
    // Starts with the opposite of the expected flag, so a lookup that left the flag untouched
    // would fail the comparison.
    bool actualFound = !found;
    QCOMPARE(lookup.pixelMetric(&widget, className, name, -1, &actualFound), value);
    QCOMPARE(actualFound, found);
    // The pointer for the flag is optional, and the value must not depend on whether it is passed.
    QCOMPARE(lookup.pixelMetric(nullptr, className, name, -1), value);
}

// Follows the search order of the metrics, but hints are not scaled: the 9 of the class and the
// global 5 come back as written.
void TestStyleConfig::styleHint_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");

    QTest::addRow("global") << "QWidget" << "GlobalHint" << 5;
    QTest::addRow("global not set") << "QWidget" << "NotSetHint" << -1;
    QTest::addRow("empty name") << "QWidget" << "" << -1;
    QTest::addRow("missing") << "QWidget" << "Missing" << -1;
    QTest::addRow("family class") << "DockTitleBar" << "Shadowed" << 9;
    QTest::addRow("class not set falls to missing global") << "DockTitleBar" << "NotSetClass" << -1;
    QTest::addRow("Qt class") << "QScrollBar" << "Shadowed" << 13;
    QTest::addRow("other class gets the global") << "QMenu" << "Shadowed" << 6;
}

void TestStyleConfig::styleHint()
{
    QFETCH(QString, className);
    QFETCH(QString, name);
    QFETCH(int, value);
    QCOMPARE(lookup.styleHint(className, name, -1), value);
}

// Covers three ways to get colours: by record name, by widget and cell by cell from the global
// palette. By name the key is taken literally; by widget the namespace is removed and the base
// classes are searched.
void TestStyleConfig::palettes()
{
    // The reference for "nothing configured". isCopyOf() is stricter than a comparison of colours:
    // it holds only if the returned palette still shares its data with the default one, so that no
    // role has been set on it.
    const QPalette defaults;

    // The list holds the records with colours, keyed as written: not the
    // attribute-only ones, nor one whose palette names another theme.
    const QMap<QString, QPalette> list = lookup.getPaletteList();
    QCOMPARE(list.keys(), (QStringList{ "HoverBase", "Kavrin::RibbonGallery", "RibbonBar" }));

    // Missing roles come from "All", then, outside Active, from Active.
    const QPalette p = lookup.getWidgetPalette(QStringLiteral("HoverBase"));
    // The record sets Active Window, Disabled Text, and Text and Base for "All". Window has no
    // entry in "All", so Disabled and Inactive take #717171 from Active. Text in Disabled keeps
    // its own #727272, while Active and Inactive take #737373 from "All".
    QCOMPARE(p.color(QPalette::Active, QPalette::Window), QColor("#717171"));
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Window), QColor("#717171"));
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Window), QColor("#717171"));
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Text), QColor("#727272"));
    QCOMPARE(p.color(QPalette::Active, QPalette::Text), QColor("#737373"));
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Text), QColor("#737373"));
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Base), QColor("#747474"));
    // A role with no colour in the record keeps the colour of the default palette.
    QCOMPARE(p.color(QPalette::Active, QPalette::Button), defaults.color(QPalette::Active, QPalette::Button));
    QCOMPARE(list.value(QStringLiteral("HoverBase")), p);

    // A record without colours, one whose palette is for another theme and no record at all lead
    // to the same result: the untouched default palette.
    QVERIFY(lookup.getWidgetPalette(QStringLiteral("HoverDerived")).isCopyOf(defaults));
    QVERIFY(lookup.getWidgetPalette(QStringLiteral("PaletteOfOtherTheme")).isCopyOf(defaults));
    QVERIFY(lookup.getWidgetPalette(QStringLiteral("Missing")).isCopyOf(defaults));
    // Literal: the record was written with its namespace.
    QVERIFY(lookup.getWidgetPalette(QStringLiteral("RibbonGallery")).isCopyOf(defaults));
    QCOMPARE(lookup.getWidgetPalette(QStringLiteral("Kavrin::RibbonGallery")).color(QPalette::Window), QColor("#616161"));

    // By widget: stripped class names, nearest class with colours first.
    Kavrin::HoverDerived derived;
    // HoverDerived has a record but no colours in it, so the search goes on to HoverBase and
    // returns that palette.
    QCOMPARE(lookup.getWidgetPalette(&derived), p);
    Kavrin::RibbonGallery gallery;
    // The widget is looked up as "RibbonGallery", but the record is stored as
    // "Kavrin::RibbonGallery". The colours found by name a few lines above are therefore out of
    // reach here.
    QVERIFY(lookup.getWidgetPalette(&gallery).isCopyOf(defaults));
    QWidget plain;
    QVERIFY(lookup.getWidgetPalette(&plain).isCopyOf(defaults));

    // Each call sets one cell of the palette passed in, with the same fallbacks as above. Inactive
    // Window has no entry of its own or in "All" and takes #101010 from Active, Disabled Base
    // takes #303030 from "All", and Inactive Text has its own #202020.
    QPalette global;
    lookup.setPaletteFromGlobal(QPalette::Inactive, QPalette::Window, global);
    QCOMPARE(global.color(QPalette::Inactive, QPalette::Window), QColor("#101010"));
    lookup.setPaletteFromGlobal(QPalette::Disabled, QPalette::Base, global);
    QCOMPARE(global.color(QPalette::Disabled, QPalette::Base), QColor("#303030"));
    lookup.setPaletteFromGlobal(QPalette::Inactive, QPalette::Text, global);
    QCOMPARE(global.color(QPalette::Inactive, QPalette::Text), QColor("#202020"));
    // Active does not borrow from Inactive.
    lookup.setPaletteFromGlobal(QPalette::Active, QPalette::Text, global);
    QCOMPARE(global.color(QPalette::Active, QPalette::Text), defaults.color(QPalette::Active, QPalette::Text));
}

// Each row gives the state of a widget before the update and the state expected after it. Where a
// record should take effect, the start value mostly differs from the expected one; where nothing
// should be found, both are equal.
void TestStyleConfig::widgetAttributes_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<bool>("initialHover");
    QTest::addColumn<bool>("initialAutoFill");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("autoFill");

    // The base file writes its family classes with the namespace, which the
    // stripped lookup never finds: the widgets keep what they had.
    QTest::addRow("base file, gallery") << "base" << "RibbonGallery" << false << false << false << false;
    // The base record for this class has 0 for both attributes. Starting with both switched on
    // shows that the record is not applied, as it would have switched them off.
    QTest::addRow("base file, dock title bar") << "base" << "DockTitleBar" << true << true << true << true;
    // Hover comes from the class's own record, background filling from the record of QWidget
    // further up the chain.
    QTest::addRow("written without namespace") << "stripped" << "RibbonGallery" << false << false << true << true;
    // QObject, QWidget, HoverBase, HoverDerived in that order; -1 keeps the earlier value.
    QTest::addRow("derived record wins") << "stripped" << "HoverDerived" << false << true << false << false;
    // QWidget first switches background filling on, then HoverBase switches it off and hover on.
    // For HoverDerived in the row above, its own record finally switches hover off again and
    // leaves filling as HoverBase set it.
    QTest::addRow("base class record") << "stripped" << "HoverBase" << false << true << true << false;
    // The record for QWidget says nothing about hover, so the initial value stays, while
    // background filling is switched on.
    QTest::addRow("QWidget record applies to all") << "stripped" << "QWidget" << true << false << true << true;
}

// Builds the configuration and the widget that the row names, sets the initial state and applies
// the update once.
void TestStyleConfig::widgetAttributes()
{
    QFETCH(QString, config);
    QFETCH(QString, widgetClass);
    QFETCH(bool, initialHover);
    QFETCH(bool, initialAutoFill);
    QFETCH(bool, hover);
    QFETCH(bool, autoFill);

    StyleConfig used;
    if (config == u"base") {
        QVERIFY(used.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    } else {
        // The same classes as in the shared configuration, but with the gallery written without
        // its namespace. That spelling is what the lookup by widget finds.
        QVERIFY(readXml(used, styleXml("<widget className=\"RibbonGallery\" hover=\"true\"/>"
                                       "<widget className=\"HoverBase\" hover=\"true\" autoFillBackground=\"false\"/>"
                                       "<widget className=\"HoverDerived\" hover=\"false\"/>"
                                       "<widget className=\"QWidget\" autoFillBackground=\"true\"/>"),
                        QStringLiteral("Dark")));
    }

    // The widget has no parent, so the pointer owns it and also deletes it when a comparison
    // leaves the function early.
    std::unique_ptr<QWidget> widget;
    if (widgetClass == u"RibbonGallery")
        widget.reset(new Kavrin::RibbonGallery);
    else if (widgetClass == u"DockTitleBar")
        widget.reset(new Kavrin::DockTitleBar);
    else if (widgetClass == u"HoverDerived")
        widget.reset(new Kavrin::HoverDerived);
    else if (widgetClass == u"HoverBase")
        widget.reset(new Kavrin::HoverBase);
    else
        widget.reset(new QWidget);
    // Set after construction and right before the update, so a difference afterwards can come only
    // from updateWidgetAttribute().
    widget->setAttribute(Qt::WA_Hover, initialHover);
    widget->setAutoFillBackground(initialAutoFill);

    used.updateWidgetAttribute(widget.get());
    QCOMPARE(widget->testAttribute(Qt::WA_Hover), hover);
    QCOMPARE(widget->autoFillBackground(), autoFill);
}

// Standard pixmaps are chosen by the size in their file name to suit the screen, whereas widget
// pixmaps are found by class and id alone. In both cases a miss gives an empty name.
void TestStyleConfig::pixmapNames()
{
    QWidget widget;
    // 120 DPI selects the 13x13 files; the first listed one wins.
    QCOMPARE(lookup.standardPixmapName(QStringLiteral("Image_Close"), &widget), QStringLiteral("close-13x13.png"));
    // This id has files for 9 and 18 pixels only. No neighbouring size is used in place of 13, so
    // the result is empty.
    QCOMPARE(lookup.standardPixmapName(QStringLiteral("Image_Normal"), &widget), QString());
    QCOMPARE(lookup.standardPixmapName(QStringLiteral("Image_Missing"), &widget), QString());

    // The first of two files with this id is returned, with the folder and theme that the reader
    // put in front. The class name is taken literally, so in the next line the qualified spelling
    // finds nothing, unlike in the metric lookups.
    QCOMPARE(lookup.widgetPixmapName(QStringLiteral("RibbonBar"), QStringLiteral("Back")), QStringLiteral("/p/Dark/first.png"));
    QCOMPARE(lookup.widgetPixmapName(QStringLiteral("Kavrin::RibbonBar"), QStringLiteral("Back")), QString());
    QCOMPARE(lookup.widgetPixmapName(QStringLiteral("RibbonBar"), QStringLiteral("Forward")), QString());

    // States are asked for by number: "Black" was stored under 0 and "Color3" under 9. A number
    // without an entry gives an invalid colour.
    QCOMPARE(lookup.standardColorPixmap(0), QColor("#111111"));
    QCOMPARE(lookup.standardColorPixmap(9), QColor("#393939"));
    QVERIFY(!lookup.standardColorPixmap(1).isValid());
}

// An invalid colour in the "configured" column means that the tables hold no such brush. The last
// column then tells whether the brush lookup turns to the application palette or returns an empty
// brush.
void TestStyleConfig::subControls_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("subControl");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("configured");
    QTest::addColumn<bool>("paletteFallback");

    const int active = QPalette::Active, disabled = QPalette::Disabled;
    QTest::addRow("Qt class") << "QScrollBar" << "Handle" << active << int(QPalette::Button) << QColor("#414141") << true;
    QTest::addRow("family class qualified") << "RibbonGallery" << "Item" << disabled << int(QPalette::Text)
                                            << QColor("#626262") << true;
    QTest::addRow("family class already qualified") << "Kavrin::RibbonGallery" << "Item" << disabled
                                                    << int(QPalette::Text) << QColor("#626262") << true;
    // No fallback to other groups or to "All".
    QTest::addRow("other group") << "RibbonGallery" << "Item" << active << int(QPalette::Text) << QColor() << true;
    QTest::addRow("other role") << "QScrollBar" << "Handle" << active << int(QPalette::Text) << QColor() << true;
    QTest::addRow("other sub-control") << "QScrollBar" << "Groove" << active << int(QPalette::Button) << QColor() << true;
    // The lookup adds the namespace and searches for "Kavrin::RibbonBar", while this record is
    // stored as "RibbonBar". Its colour is therefore not found.
    QTest::addRow("record without namespace") << "RibbonBar" << "Tab" << active << int(QPalette::ButtonText)
                                              << QColor() << true;
    // An empty class or sub-control name ends the lookup at once: the result is a default brush,
    // without a look at the application palette.
    QTest::addRow("empty class") << "" << "Handle" << active << int(QPalette::Button) << QColor() << false;
    QTest::addRow("empty sub-control") << "QScrollBar" << "" << active << int(QPalette::Button) << QColor() << false;
}

// Checks two lookups for the same cell. The colour lookup reports what is configured and nothing
// else, while the brush lookup can fall back to the application palette of the class.
void TestStyleConfig::subControls()
{
    QFETCH(QString, className);
    QFETCH(QString, subControl);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, configured);
    QFETCH(bool, paletteFallback);

    const auto g = QPalette::ColorGroup(group);
    const auto r = QPalette::ColorRole(role);
    QCOMPARE(lookup.colorSubControl(className, subControl, g, r), configured);

    // Unconfigured brushes come from the application palette of the class,
    // which a class-specific palette changes.
    const QPalette saved = QApplication::palette(lookup.getMetaObjectClassName(className).constData());
    // Changes just the cell under test to a marker colour. If #abcdef comes back, the brush was
    // taken from the palette of this class; if a configured colour comes back, the tables had
    // precedence.
    QPalette classPalette = saved;
    classPalette.setColor(g, r, QColor("#abcdef"));
    QApplication::setPalette(classPalette, lookup.getMetaObjectClassName(className).constData());
    const QBrush brush = lookup.brushSubControl(className, subControl, g, r);
    // Restored before the comparisons, because a failing QCOMPARE leaves the function and the
    // marker colour would then stay in the application palette for later rows.
    QApplication::setPalette(saved, lookup.getMetaObjectClassName(className).constData());

    if (configured.isValid())
        QCOMPARE(brush, QBrush(configured, Qt::SolidPattern));
    else if (paletteFallback)
        QCOMPARE(brush.color(), QColor("#abcdef"));
    else
        QCOMPARE(brush, QBrush());
}

// Names outside the Qt family get the prefix "Kavrin::", while "QMenu" and names that have the
// prefix already are left alone. The capital Q matters, as "qMenu" is prefixed. An empty name
// yields the bare prefix.
void TestStyleConfig::metaObjectClassName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("qualified");

    QTest::addRow("family") << "RibbonBar" << QByteArray("Kavrin::RibbonBar");
    QTest::addRow("Qt") << "QMenu" << QByteArray("QMenu");
    QTest::addRow("empty") << "" << QByteArray("Kavrin::");
    QTest::addRow("already qualified") << "Kavrin::RibbonBar" << QByteArray("Kavrin::RibbonBar");
    QTest::addRow("lower-case q") << "qMenu" << QByteArray("Kavrin::qMenu");
}

void TestStyleConfig::metaObjectClassName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, qualified);
    QCOMPARE(lookup.getMetaObjectClassName(name), qualified);
}

// Works on its own configuration, because it writes directly to the tables that the other tests
// share in read-only fashion.
void TestStyleConfig::lookupsFollowTableChanges()
{
    // The lookups keep precomputed keys; a table written after a lookup, in
    // this object or in a copy, must still be answered from its new content.
    StyleConfig config;
    QVERIFY(readXml(config, styleXml("<global><pixelMetric><metric number=\"M\" scalableDpi=\"false\">1</metric>"
                                     "</pixelMetric></global>"),
                    QStringLiteral("Dark")));
    const QString qWidget = QStringLiteral("QWidget"), m = QStringLiteral("M"), h = QStringLiteral("H");
    // These first lookups are needed so that something has been remembered, one hit and one miss,
    // before the tables change. Without them the checks below would pass even with outdated keys.
    QCOMPARE(config.pixelMetric(nullptr, qWidget, m, -1), 1);
    QCOMPARE(config.styleHint(qWidget, h, -1), -1);

    // Written past the reader, straight into the tables. The new class metric must now win over
    // the global 1, and the hint that was just missed must be found.
    config.widgetMetrics[qWidget][m] = StyleConfig::MetricData{ 2, false };
    config.globalHints.insert(h, 3);
    config.standardPixmaps[QStringLiteral("I")] = QStringList{ QStringLiteral("a-9x9.png"), QStringLiteral("a-13x13.png") };
    // The index operators create the widget record, sub-control and group on the way, since none
    // of them exists yet.
    config.widgets[QStringLiteral("QMenu")].subControls[QStringLiteral("S")][QPalette::Active][QPalette::Text] =
        QBrush(Qt::red);
    QCOMPARE(config.pixelMetric(nullptr, qWidget, m, -1), 2);
    QCOMPARE(config.styleHint(qWidget, h, -1), 3);
    // With no widget given, the 120 DPI of the only screen still selects the 13x13 file, although
    // the 9x9 file is listed first.
    QCOMPARE(config.standardPixmapName(QStringLiteral("I"), nullptr), QStringLiteral("a-13x13.png"));
    QCOMPARE(config.colorSubControl(QStringLiteral("QMenu"), QStringLiteral("S"), QPalette::Active, QPalette::Text),
             QColor(Qt::red));

    // The copy is made after lookups on the original. Changing the copy must give 4 there and
    // leave 2 in the original, so neither side may answer from the other's tables or remembered
    // keys.
    StyleConfig copy = config;
    copy.widgetMetrics[qWidget][m].value = 4;
    QCOMPARE(copy.pixelMetric(nullptr, qWidget, m, -1), 4);
    QCOMPARE(config.pixelMetric(nullptr, qWidget, m, -1), 2);

    // Clearing the original removes the class metric and the global one together, so the default
    // comes back. The copy keeps its own tables and still finds the hint.
    config.clear();
    QCOMPARE(config.pixelMetric(nullptr, qWidget, m, -1), -1);
    QCOMPARE(config.standardPixmapName(QStringLiteral("I"), nullptr), QString());
    QCOMPARE(copy.styleHint(qWidget, h, -1), 3);
}

// Describes the screen to Qt's offscreen platform, then runs the tests. The order matters: the
// file and both environment variables have to be in place before QApplication is created, since it
// loads the platform plugin and reads them at that point.
int main(int argc, char *argv[])
{
    // One 120 DPI screen with Qt's own scaling off: the family scales itself.
    QTemporaryFile screens(QDir::tempPath() + QStringLiteral("/tst_styleconfig-XXXXXX.json"));
    // Opening creates the file and gives it its final name. Without it there is no known DPI, and
    // the expected sizes would mean nothing.
    if (!screens.open())
        return 1;
    // 120 against a base of 96 is the factor 1.25 behind the expected sizes, for example 10 -> 13
    // and 8 -> 10. The device pixel ratio of 1 adds no further scaling.
    screens.write(R"({ "screens": [ { "name": "Screen120", "x": 0, "y": 0, "width": 1920, "height": 1080,
                       "logicalDpi": 120, "logicalBaseDpi": 96, "dpr": 1 } ] })");
    // Closing writes out buffered data so that the plugin finds the complete text. The name stays
    // valid, and the file is removed only when the object is destroyed at the end of main().
    screens.close();
    // Replaces a platform chosen in the environment, so the tests need no display and see the same
    // screen on each machine.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

    QApplication app(argc, argv);
    TestStyleConfig test;
    // Returns a value other than 0 if tests fail, which becomes the exit code of the program.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_styleconfig.moc"
