// The converter as its users meet it: the built VHMake run as a whole
// process, its output compared character for character, its files opened
// again with the design-file reader and checked by independent tools.

#include "design/format/DesignFileFormat.h"
#include "design/format/StyleObjectMetaReader.h"
#include "design/format/StyleObjectMetaWriter.h"
#include "design/import/figma/FigmaImporter.h"
#include "design/import/xd/AdobeXdImporter.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "tests/design/import/figma/FigmaTestSupport.h"
#include "tests/design/import/xd/XdTestSupport.h"
#include "tests/kavrin/xml/JavaFastInfoset.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtGui/private/qzipreader_p.h>
#include <QtTest>
#include "common/VHTest.h"

namespace {

// The help rows expect this same path inside the usage text, because the program is started by it
// and prints the name it was started with.
const QString VHMake = VHTest::fromProgram(VH_VHMAKE_REL);
// The length is given because the second byte is zero: built from the bare literal, the array
// would stop there and hold only E0, and the startsWith checks would pass on far too much.
const QByteArray FastInfosetHeader("\xE0\x00\x00\x01", 4);
// Expected to the last character and without a line break at its end, unlike the import errors,
// which end in "\r\n".
const QByteArray Unrecognized =
    "The file could not be recognized. The input file must be an Adobe XD or Figma file.";

// What one run left behind. The defaults describe a run that never ended, so a test can tell a
// hang or a failed start by `finished` before it looks at the rest.
struct RunResult
{
    QByteArray out;
    QByteArray err;
    int exitCode = -1;
    bool finished = false;
};

// Runs the converter as on a machine without a display: the platform must
// be chosen by the converter itself.
RunResult runVHMake(const QStringList &arguments, const QString &workingDirectory = QString(),
                    const QString &tunables = QString())
{
    // A local process object: if the wait below gives up, its destructor kills the program, so a
    // hanging run does not outlive its row.
    QProcess process;
    // The system environment is kept as the base, so library paths and the locale still reach the
    // program; only the variables named below are changed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed first even when a test passes its own value, so a setting in the developer's shell
    // can't leak into runs that ask for none.
    env.remove(QStringLiteral("GLIBC_TUNABLES"));
    if (!tunables.isEmpty())
        env.insert(QStringLiteral("GLIBC_TUNABLES"), tunables);
    // With these three gone the program can't lean on a display or on a platform picked from
    // outside. Keeping one of them would let a run pass on a desktop and fail on a build server.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Dropped for the same reason as the others: the tests compare the output character for
    // character, so the caller's own setting must not reach the program.
    env.remove(QStringLiteral("VHMAKE_DIAGNOSTICS"));
    process.setProcessEnvironment(env);
    // An empty directory means that the program inherits the test's own.
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    // The arguments go over as a list with no shell between, so names such as broken%s%d.xd arrive
    // exactly as typed.
    process.start(VHMake, arguments);
    RunResult result;
    // Waits up to five minutes. False covers both a program that did not start and one still
    // running.
    result.finished = process.waitForFinished(300000);
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    // After a crash the exit code has no meaning, so -1000 takes its place. It lies outside 0 to
    // 255 and so can't equal a code that a row expects.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1000;
    return result;
}

// Builds the help text that a run must print, with the program path in the local 8-bit encoding.
// It is compared whole, so a change to the program's help, down to a space or a letter, has to be
// made here too.
QByteArray usage(const QString &program)
{
    return "VHMake utiliy converts AdobeXD/Figma file format to VH Studio Tool file format (XML/FastInfoset).\n"
           "\n"
           "Usage: " + program.toLocal8Bit() + " -i filename -o filename -f [online|quick|json]\n"
           "-i: Input file name\n"
           "-o: Output file name\n"
           "-f: Format output design file 'online' or 'quick'\n"
           "-c: Convert components section only\n"
           "-z: Zipped output file\n";
}

// Gives the whole file, or an empty array when it can't be opened. A missing and an empty file
// look the same, so callers who compare two files check first that one of them holds something.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held before. A short write counts as failure, and so does a missing
// folder, since none is created here.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A small Figma archive: a document with two pages and a frame.
QByteArray smallFigma()
{
    using namespace FigmaTest;
    // These four entries are the four nodeChanges that commandLine() counts in the JSON output, so
    // adding or dropping one here means changing that number as well.
    const QList<MiniNode> nodes{{0, -1, QString(), 1, QStringLiteral("Document")},
                                {1, 0, QStringLiteral("!"), 2, QStringLiteral("Page A")},
                                {2, 0, QStringLiteral("\""), 2, QStringLiteral("Page B")},
                                {3, 1, QStringLiteral("!"), 4, QStringLiteral("Frame")}};
    // The folder is deleted on return. The bytes are read before that, so the caller gets an array
    // and no file to look after.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.fig"));
    writeZip(path, {{QStringLiteral("canvas.fig"), miniFigmaCanvas(nodes)}});
    return readFile(path);
}

// A small XD archive: one artboard with a rectangle, and a library component.
QByteArray smallXd()
{
    using namespace XdTest;
    // The id ties the two documents together: the library lists the artboard under it, and the
    // artwork entry refers to it. They must stay equal for the rectangle to belong to "Phone".
    const QString artboard = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
    // The colour is what the library holds besides the artboard. The artboard itself counts in
    // commandLine(), where a full conversion must show an <Artboard element and a components-only
    // one must not.
    QJsonObject library = libraryDocument(QJsonArray{colorElement(
        QStringLiteral("cccccccc-0000-4000-8000-000000000001"), QStringLiteral("Accent"), rgb(10, 20, 30))});
    library.insert(QStringLiteral("artboards"),
                   QJsonObject{{artboard, QJsonObject{{"name", "Phone"}, {"width", 375}, {"height", 812}}}});
    Archive zip;
    zip.add(QStringLiteral("resources/graphics/graphicContent.agc"), library);
    zip.add(QStringLiteral("artwork/a/graphics/graphicContent.agc"),
            artworkDocument(artboard, QJsonArray{rectNode(QStringLiteral("dddddddd-0000-4000-8000-000000000001"),
                                                          QStringLiteral("Box"), 10, 20, solidStyle(1, 2, 3))}));
    QTemporaryDir dir;
    return readFile(zip.write(dir, QStringLiteral("a.xd")));
}

// An XD archive whose scene JSON does not parse: the import fails with an
// error text naming the file.
QByteArray brokenXd()
{
    XdTest::Archive zip;
    zip.add(QStringLiteral("resources/graphics/graphicContent.agc"), XdTest::libraryDocument({}));
    // The array is closed by a brace, so the JSON parser stops here, while the archive around it
    // opens normally. The expected second line is therefore the one about damaged contents, not
    // about a broken archive.
    zip.add(QStringLiteral("artwork/a/graphics/graphicContent.agc"), QByteArray("{\"children\": [}"));
    QTemporaryDir dir;
    return readFile(zip.write(dir, QStringLiteral("broken.xd")));
}

// Figma archives broken in one place each, as files on disk.
QByteArray figmaArchive(const QList<FigmaTest::ZipEntry> &entries)
{
    // An empty result means that the archive could not be written. Callers get the bytes, not the
    // path, because the folder goes away on return.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.fig"));
    return FigmaTest::writeZip(path, entries) ? readFile(path) : QByteArray();
}

// Flips two bits in every step-th byte from `from` to the end. With from 10 and step 5 it changes
// bytes 10, 15, 20 and so on. The size stays the same, so lengths stored before `from` still fit,
// and the caller's array is untouched because the parameter is a copy.
QByteArray flipped(QByteArray bytes, qsizetype from, qsizetype step)
{
    for (qsizetype i = from; i < bytes.size(); i += step)
        bytes[i] = char(bytes.at(i) ^ 0x24);
    return bytes;
}

// Runs the importer inside the test to learn the error text for a path, so that rows follow the
// importer's wording and don't repeat it. The result of import() is not needed: a success would
// show as a text that fails the checks on it.
QString figmaErrorText(const QString &path)
{
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    importer.import(&tree, path);
    return importer.errorString();
}

// The XD counterpart of figmaErrorText(). The text names the path it was given, so it must be
// asked for with the same path that the program will get.
QString xdErrorText(const QString &path)
{
    StyleObjectTreeMeta tree;
    AdobeXdImporter importer;
    importer.import(&tree, path);
    return importer.errorString();
}

// Saves a tree as XML in memory.
QByteArray xmlOf(StyleObjectTreeMeta &tree)
{
    // The buffer writes straight into this array, which must therefore outlive it. A failed save
    // gives an empty array even if some bytes were already written, so callers test for emptiness.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    StyleObjectMetaWriter writer(&tree, 0);
    return writer.saveToDevice(&buffer, false) ? bytes : QByteArray();
}

// Lists the start tags in document order, repeats included. Only local names are kept, so two
// writers that pick other namespace prefixes still compare equal; attributes and text play no
// part.
QStringList elementNames(const QByteArray &xml, QString *error)
{
    QStringList names;
    QXmlStreamReader reader(xml);
    // atEnd() also turns true after a parse error, so broken XML ends the loop and the names read
    // up to that point are returned.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            names.append(reader.name().toString());
    }
    // On success `error` is left as it was, so the caller passes in an empty string and checks
    // that it is still empty.
    if (reader.hasError() && error)
        *error = reader.errorString();
    return names;
}

// The first place where two JSON values differ, or an empty string.
QString jsonDifference(const QJsonValue &a, const QJsonValue &b, const QString &path)
{
    // Types are compared first because toObject() and toArray() give an empty value for a wrong
    // type, which could pass as equal. A missing value counts too: an array against an absent key
    // reads "nodeChanges: type 4 vs 128".
    if (a.type() != b.type())
        return path + QStringLiteral(": type %1 vs %2").arg(a.type()).arg(b.type());
    if (a.isObject()) {
        const QJsonObject oa = a.toObject(), ob = b.toObject();
        // keys() comes sorted, so the order in which members were written makes no difference.
        // Once the lists are equal, each lookup in `ob` below finds its member.
        if (oa.keys() != ob.keys())
            return path + QStringLiteral(": keys ") + oa.keys().join(QLatin1Char(',')) + QStringLiteral(" vs ")
                   + ob.keys().join(QLatin1Char(','));
        for (auto it = oa.begin(); it != oa.end(); ++it) {
            // The path grows with the descent, so a report points at the exact spot, such as
            // nodeChanges[3].size.x.
            const QString d = jsonDifference(it.value(), ob.value(it.key()), path + QLatin1Char('.') + it.key());
            if (!d.isEmpty())
                return d;
        }
        return QString();
    }
    // For arrays the order does matter: elements are paired by index after the sizes are known to
    // match.
    if (a.isArray()) {
        const QJsonArray aa = a.toArray(), ab = b.toArray();
        if (aa.size() != ab.size())
            return path + QStringLiteral(": %1 vs %2 elements").arg(aa.size()).arg(ab.size());
        for (qsizetype i = 0; i < aa.size(); ++i) {
            const QString d = jsonDifference(aa.at(i), ab.at(i), path + QStringLiteral("[%1]").arg(i));
            if (!d.isEmpty())
                return d;
        }
        return QString();
    }
    // A QJsonDocument takes only an object or array at its top, so both plain values are wrapped
    // in an array, which prints them side by side, as in ["A","B"].
    return a == b ? QString()
                  : path + QStringLiteral(": ") + QString::fromUtf8(QJsonDocument(QJsonArray{a, b}).toJson(
                                                      QJsonDocument::Compact));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration: initTestCase() once before the
// others, and each _data slot just before the test of the same name, which then runs once per row.
// Inputs are made once and shared; outputs go to a folder of the row's or test's own, so results
// don't depend on earlier runs.
class TestConverter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void brokenFigmaFiles_data();
    void brokenFigmaFiles();
    void brokenXdFiles_data();
    void brokenXdFiles();
    void failedRunsKeepExistingOutput_data();
    void failedRunsKeepExistingOutput();
    void zippedFlagChangesNothing();
    void allocatorSettingsChangeNothing();
    void realFilesEndToEnd_data();
    void realFilesEndToEnd();
    void figmaJsonMatchesKiwiSchema();
    void committedSamplesConvert();

private:
    // Holds in/ with the shared inputs and out/ with one folder per commandLine() row. It is
    // removed with the test object.
    QTemporaryDir m_dir;
    // Turns a short name into the full path: "a.fig" becomes <temporary folder>/in/a.fig. The
    // files are shared between tests, so a test must not change them.
    QString in(const QString &name) const { return m_dir.filePath(QStringLiteral("in/") + name); }
};

// Writes the inputs that the tables refer to. A failure here stops the whole run, so the tests can
// rely on the files being there.
void TestConverter::initTestCase()
{
    QVERIFY2(QFileInfo::exists(VHMake), qPrintable(VHMake));
    QVERIFY(m_dir.isValid());
    QDir root(m_dir.path());
    // One call creates both in/ and in/dir.old, which must exist before writeFile() is used, as it
    // makes no folders.
    QVERIFY(root.mkpath(QStringLiteral("in/dir.old")));
    const QByteArray fig = smallFigma();
    const QByteArray xd = smallXd();
    QVERIFY(!fig.isEmpty() && !xd.isEmpty());
    // The same bytes under five names: where rows for these files end differently with the same
    // options, only the name can be the cause. The last one has no suffix at all.
    for (const QString &name : {QStringLiteral("a.fig"), QStringLiteral("a.FIG"), QStringLiteral("a.b.fig"),
                                QStringLiteral("dir.old/a.fig"), QStringLiteral("fig")})
        QVERIFY(writeFile(in(name), fig));
    for (const QString &name : {QStringLiteral("a.xd"), QStringLiteral("a.XD")})
        QVERIFY(writeFile(in(name), xd));
    // The percent signs are meant to show up in the error text. If the path were ever used as a
    // format string, the printed line would change and the row would fail.
    QVERIFY(writeFile(in(QStringLiteral("broken%s%d.xd")), brokenXd()));
    QVERIFY(writeFile(in(QStringLiteral("text.fig")), QByteArray("not a zip archive")));
}

// Every row runs in its own output folder; `files` lists what must be there
// afterwards, each as name=kind with kind xml, fi or json.
void TestConverter::commandLine_data()
{
    // The columns are filled by position, so each row below must give its values in this order:
    // arguments, output, exit code, files.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("files");

    const QByteArray help = usage(VHMake);
    QString brokenError = xdErrorText(in(QStringLiteral("broken%s%d.xd")));
    // Makes sure that the expected text really carries the file name with its percent signs;
    // otherwise the row for it would prove nothing.
    QVERIFY(brokenError.contains(QLatin1String("%s%d")));
    const QString missingError = xdErrorText(in(QStringLiteral("missing.xd")));
    QVERIFY(!missingError.isEmpty());
    QString notArchiveError = figmaErrorText(in(QStringLiteral("text.fig")));
    QVERIFY(notArchiveError.contains(in(QStringLiteral("text.fig"))));
    // Each broken archive's line is followed by one that says what is wrong.
    brokenError += QStringLiteral(
        "The archive opens, but its contents are damaged or hold no Adobe XD design.\r\n");
    notArchiveError += QStringLiteral(
        "The file is no Figma file: Figma files are zip archives, and this one is not.\r\n");
    // An XD file is a proper zip archive, so on the JSON road it gets past the archive check and
    // fails on its contents, with the wording for Figma.
    const QString xdAsFigmaError = styleReaderErrorText(ZipStructureError, in(QStringLiteral("a.xd")))
        + QStringLiteral("The archive opens, but its contents are damaged or hold no Figma design.\r\n");

    // An empty list is a check of its own: the row's folder must stay empty after the run.
    const QStringList none;
    QTest::newRow("no arguments") << QStringList() << help << 0 << none;
    QTest::newRow("-h") << QStringList{"-h"} << help << 0 << none;
    QTest::newRow("--HELP in capitals") << QStringList{"--HELP"} << help << 0 << none;
    // Input and output are complete before -h, yet no file is expected, and the bad format after
    // it is not reported.
    QTest::newRow("-h stops parsing") << QStringList{"-i", "IN/a.xd", "-o", "OUT/o.design", "-h", "-f", "bogus"}
                                      << help << 0 << none;
    // Qt takes -platform and its value out for itself, so the run must look the same as one with
    // no arguments.
    QTest::newRow("Qt's own options only") << QStringList{"-platform", "offscreen"} << help << 0 << none;
    // The reverse of the row above: here the bad format comes first, so it wins over the -h behind
    // it.
    QTest::newRow("unknown format stops parsing")
        << QStringList{"-f", "bogus", "-h"} << QByteArray("Error: Unknown format 'bogus'") << 255 << none;
    // Option letters are matched without regard to case, but the value is echoed as typed, with
    // its capitals and its percent sign.
    QTest::newRow("unknown format as typed")
        << QStringList{"-i", "IN/a.fig", "-o", "OUT/o.design", "-F", "Xml%s"}
        << QByteArray("Error: Unknown format 'Xml%s'") << 255 << none;
    QTest::newRow("online by default") << QStringList{"-i", "IN/a.fig", "-o", "OUT/o.design"} << QByteArray() << 0
                                       << QStringList{"o.design=xml"};
    QTest::newRow("-f QUICK") << QStringList{"-i", "IN/a.xd", "-o", "OUT/o.design", "-f", "QUICK"} << QByteArray()
                              << 0 << QStringList{"o.design=fi"};
    // An -f with no value after it is no error and leaves the format alone, here at the default.
    QTest::newRow("-f last keeps xml") << QStringList{"-i", "IN/a.fig", "-o", "OUT/o.design", "-f"} << QByteArray()
                                       << 0 << QStringList{"o.design=xml"};
    // The dangling -f must not reset the format either: "quick" from the start still holds, so the
    // file is Fast Infoset.
    QTest::newRow("-f last keeps an earlier choice")
        << QStringList{"-f", "quick", "-i", "IN/a.fig", "-o", "OUT/o.design", "-f"} << QByteArray() << 0
        << QStringList{"o.design=fi"};
    QTest::newRow("-F json") << QStringList{"-F", "json", "-i", "IN/a.fig", "-o", "OUT/o.json"} << QByteArray() << 0
                             << QStringList{"o.json=json"};
    // The input is named just "fig", with no suffix. The design road chooses its importer by
    // suffix; the JSON road goes straight to reading the file.
    QTest::newRow("json makes no suffix test") << QStringList{"-f", "JSON", "-i", "IN/fig", "-o", "OUT/o.json"}
                                               << QByteArray() << 0 << QStringList{"o.json=json"};
    QTest::newRow("json on an xd file") << QStringList{"-f", "json", "-i", "IN/a.xd", "-o", "OUT/o.json"}
                                        << xdAsFigmaError.toUtf8()
                                        << 255 << none;
    QTest::newRow("json on a non-archive") << QStringList{"-f", "json", "-i", "IN/text.fig", "-o", "OUT/o.json"}
                                           << notArchiveError.toUtf8() << 255 << none;
    // With no value behind it, -i leaves the input name empty, and the run ends like one with an
    // unknown file type.
    QTest::newRow("-i last") << QStringList{"-o", "OUT/o.design", "-i"} << Unrecognized << 255 << none;
    // Help is only for an empty argument list. A lone -c is an argument, so the run goes on and
    // fails for want of an input.
    QTest::newRow("no input at all") << QStringList{"-c"} << Unrecognized << 255 << none;
    // Unlike option letters and format names, suffixes are case-sensitive.
    QTest::newRow("suffix FIG") << QStringList{"-i", "IN/a.FIG", "-o", "OUT/o.design"} << Unrecognized << 255
                                << none;
    QTest::newRow("suffix XD") << QStringList{"-i", "IN/a.XD", "-o", "OUT/o.design"} << Unrecognized << 255 << none;
    // The suffix is everything after the first dot of the file name: for a.b.fig that is "b.fig",
    // which is neither "fig" nor "xd".
    QTest::newRow("complete suffix b.fig") << QStringList{"-i", "IN/a.b.fig", "-o", "OUT/o.design"} << Unrecognized
                                           << 255 << none;
    // Dots in folder names don't count: only the part after the last slash is looked at, so
    // dir.old/a.fig still has the suffix "fig".
    QTest::newRow("dotted folder") << QStringList{"-i", "IN/dir.old/a.fig", "-o", "OUT/o.design"} << QByteArray()
                                   << 0 << QStringList{"o.design=xml"};
    // The word after -i is taken as the file name whatever it looks like, so "-c" here is an
    // unrecognised input and not the components flag.
    QTest::newRow("-i takes a dash value") << QStringList{"-o", "OUT/o.design", "-i", "-c"} << Unrecognized << 255
                                           << none;
    QTest::newRow("missing xd") << QStringList{"-i", "IN/missing.xd", "-o", "OUT/o.design"}
                                << missingError.toUtf8() << 255 << none;
    QTest::newRow("missing fig") << QStringList{"-i", "IN/missing.fig", "-o", "OUT/o.design"}
                                 << styleReaderErrorText(FileNotFoundError, in(QStringLiteral("missing.fig"))).toUtf8()
                                 << 255 << none;
    QTest::newRow("broken xd, percent signs printed as they are")
        << QStringList{"-i", "IN/broken%s%d.xd", "-o", "OUT/o.design"} << brokenError.toUtf8() << 255 << none;
    QTest::newRow("fig that is no archive") << QStringList{"-i", "IN/text.fig", "-o", "OUT/o.design", "-f", "quick"}
                                            << notArchiveError.toUtf8() << 255 << none;
    // first.design must not appear, not even empty: the folder listing is compared as a whole, so
    // the output may only be opened once all arguments are read.
    QTest::newRow("repeated -o: the last wins")
        << QStringList{"-i", "IN/a.xd", "-o", "OUT/first.design", "-o", "OUT/second.design"} << QByteArray() << 0
        << QStringList{"second.design=xml"};
    // Unknown words are skipped without a message, while -Z and -C still count as the lower-case
    // options. The "components" kind proves that -C took effect.
    QTest::newRow("other arguments ignored")
        << QStringList{"extra", "-x", "-i", "IN/a.xd", "--", "-o", "OUT/o.design", "-Z", "-C"} << QByteArray() << 0
        << QStringList{"o.design=components"};
    QTest::newRow("-c components only") << QStringList{"-c", "-i", "IN/a.xd", "-o", "OUT/o.design"} << QByteArray()
                                        << 0 << QStringList{"o.design=components"};
    // 'OUT in an expected line stands for the row's output folder.
    for (const QString &format : {QStringLiteral("online"), QStringLiteral("quick"), QStringLiteral("json")}) {
        // Tried for each format, so that the three kinds of output must report an unwritable
        // target in the same words. The missing folders are not to be created.
        QTest::addRow("unwritable output, %s", qPrintable(format))
            << QStringList{"-f", format, "-i", "IN/a.fig", "-o", "OUT/no/such/folder/o"}
            << QByteArray("Error: Can't write file 'OUT/no/such/folder/o'") << 255 << none;
        // commandLine() creates the row's folder before the run, so a bare OUT names a folder that
        // exists and can't be opened as a file.
        QTest::addRow("output is a folder, %s", qPrintable(format))
            << QStringList{"-f", format, "-i", "IN/a.fig", "-o", "OUT"} << QByteArray("Error: Can't write file 'OUT'")
            << 255 << none;
    }
    // Without -o the name stays empty and the run fails as any unwritable target does, with
    // nothing between the quotes.
    QTest::newRow("no output name") << QStringList{"-i", "IN/a.xd"} << QByteArray("Error: Can't write file ''") << 255
                                    << none;
}

void TestConverter::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(QStringList, files);

    // Derives the folder from the row's name, with each character other than a letter or digit
    // turned into "_": "-f QUICK" gives out/_f_QUICK. Two row names that differ only in such
    // characters would share a folder and upset the listing check.
    const QString outDir = m_dir.filePath(QStringLiteral("out/") + QString::fromLatin1(QTest::currentDataTag())
                                              .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                                       QStringLiteral("_")));
    QVERIFY(QDir().mkpath(outDir));
    // mid(3) cuts "IN/" whole, because in() adds its own slash, but leaves the slash of
    // "OUT/o.design", which becomes outDir + "/o.design". A bare "OUT" becomes outDir itself.
    for (QString &argument : arguments) {
        if (argument.startsWith(QLatin1String("IN/")))
            argument = in(argument.mid(3));
        else if (argument == QLatin1String("OUT") || argument.startsWith(QLatin1String("OUT/")))
            argument = outDir + argument.mid(3);
    }
    // Only an OUT right after a quote is replaced, as in 'OUT/no/such/folder/o', so the expected
    // text holds the same path that the program was given.
    output.replace("'OUT", "'" + outDir.toUtf8());
    const RunResult result = runVHMake(arguments);
    // Checked first, so a hang is reported as such and not as a puzzling difference in output.
    QVERIFY(result.finished);
    QCOMPARE(result.out, output);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, exitCode);

    QStringList expectedNames;
    // The part before "=": "o.design=xml" gives "o.design".
    for (const QString &file : files)
        expectedNames.append(file.section(QLatin1Char('='), 0, 0));
    // Nothing else appears: no leftovers of an unfinished write either.
    const QStringList present = QDir(outDir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // The listing comes sorted by name. The rows expect one file at most, so their own order
    // doesn't matter; a row with several would have to list them sorted.
    QCOMPARE(present, expectedNames);
    for (const QString &file : files) {
        const QString kind = file.section(QLatin1Char('='), 1);
        const QByteArray data = readFile(QDir(outDir).filePath(file.section(QLatin1Char('='), 0, 0)));
        if (kind == QLatin1String("fi")) {
            QVERIFY(data.startsWith(FastInfosetHeader));
        } else if (kind == QLatin1String("json")) {
            QJsonParseError error;
            const QJsonDocument json = QJsonDocument::fromJson(data, &error);
            QVERIFY2(json.isObject(), qPrintable(error.errorString()));
            // Four is the number of nodes that smallFigma() puts into a.fig, the document node
            // included.
            QCOMPARE(json.object().value(QStringLiteral("nodeChanges")).toArray().size(), 4);
            // Fixes the layout of the dump as well: one member per line, indented by four spaces.
            QVERIFY(data.contains("\n    \"nodeChanges\": ["));
        } else {
            // The kinds "xml" and "components" both end up here and differ only in the artboard
            // check at the end.
            QVERIFY(data.startsWith("<?xml"));
            QVERIFY(data.contains("<DesignDocument"));
            // A components-only file has no artboards; the XD sample has one.
            QCOMPARE(data.contains("<Artboard "), kind == QLatin1String("xml"));
        }
    }
}

// A broken Figma file fails with one line that names the file and what in it
// failed, on the design road and on the JSON road alike. FILE in the expected
// line stands for the input's path.
void TestConverter::brokenFigmaFiles_data()
{
    using namespace FigmaTest;
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("problem"); // the plain line after it; empty: none
    // False only where the canvas itself decodes, so that the JSON dump succeeds although the
    // design conversion fails.
    QTest::addColumn<bool>("jsonFails");

    const QList<MiniNode> nodes{{0, -1, QString(), 1, QStringLiteral("Document")},
                                {1, 0, QStringLiteral("!"), 2, QStringLiteral("Page")}};
    const QByteArray schema = deflateRaw(miniFigmaSchema());
    const QByteArray message = deflateRaw(miniFigmaMessage(nodes));
    const QByteArray good = canvasBytes(schema, message);
    // The schema bytes start at offset 16, and four more bytes lie between their end and the
    // message. A schema of 100 bytes would put the message at offset 120. The cuts below and the
    // offsets in the expected lines rest on this number.
    const qsizetype messageAt = 20 + schema.size();
    auto withCanvas = [](const QByteArray &canvas) {
        return figmaArchive({{QStringLiteral("canvas.fig"), canvas}});
    };
    // FILE is replaced by the real path in the test, because the temporary folder is not known yet
    // when the table is built.
    const QString zipLine = QStringLiteral("Error: 6. Zip file error structure: FILE");
    const QString none;
    const QString contents =
        QStringLiteral("The archive opens, but its contents are damaged or hold no Figma design.");
    const QString start = QStringLiteral("The file is damaged: the archive's start is broken.");
    const QString notZip = QStringLiteral(
        "The file is no Figma file: Figma files are zip archives, and this one is not.");
    const QString cut = QStringLiteral(
        "The file is damaged or incomplete: the archive's end is missing, as when a copy or download stops early.");
    // Appends the detail in brackets. Rows that use the bare zipLine instead are those where the
    // failure is not tied to a spot in canvas.fig.
    auto canvasLine = [&](const QString &detail) { return zipLine + QStringLiteral(" (canvas.fig: ") + detail + ')'; };
    // Describes the chunk by its stored size and offset. Neither changes when the chunk is cut or
    // its bits are flipped, so several rows share this text.
    const QString messageChunk =
        QStringLiteral("the message chunk (%1 bytes at offset %2)").arg(message.size()).arg(messageAt);

    QTest::newRow("empty canvas entry") << withCanvas(QByteArray())
                                        << canvasLine("the canvas ends after 0 bytes, inside its header") << contents << true;
    QTest::newRow("canvas cut in its header") << withCanvas(good.left(18))
                                              << canvasLine("the canvas ends after 18 bytes, inside its header") << contents << true;
    // Only 14 bytes of the schema are left after offset 16, while the size stored before them
    // still gives the full length.
    QTest::newRow("canvas cut in the schema chunk")
        << withCanvas(good.left(30))
        << canvasLine(QStringLiteral("the schema chunk (%1 bytes at offset 16) runs past the end of the canvas (30 bytes)")
                          .arg(schema.size()))
        << contents << true;
    // Cuts exactly where the message bytes would begin: the schema is complete and nothing of the
    // message is left, which has a wording of its own.
    QTest::newRow("canvas cut before the message chunk")
        << withCanvas(good.left(messageAt))
        << canvasLine(QStringLiteral("the canvas ends after %1 bytes, before the message chunk").arg(messageAt)) << contents << true;
    QTest::newRow("canvas cut in the message chunk")
        << withCanvas(good.left(good.size() - 3))
        << canvasLine(messageChunk + QStringLiteral(" runs past the end of the canvas (%1 bytes)").arg(good.size() - 3))
        << contents << true;
    // Starts two bytes into the message, behind its stored length. The chunk therefore still fits
    // the canvas, and the damage shows only when it is unpacked.
    QTest::newRow("bits flipped in the message chunk")
        << withCanvas(flipped(good, messageAt + 2, 5)) << canvasLine(messageChunk + " does not inflate") << contents << true;
    // In a deflate stream the first byte FF asks for the reserved block type, so unpacking fails
    // at once. The 40 bytes are the size named in the expected line.
    QTest::newRow("schema chunk no deflate stream")
        << withCanvas(canvasBytes(QByteArray(40, '\xff'), message))
        << canvasLine("the schema chunk (40 bytes at offset 16) does not inflate") << contents << true;
    // The first four bytes are the zstd frame mark, so the chunk is taken for zstd and not for
    // deflate. With the 12 bytes of filler it makes the 16 in the expected line; the schema is
    // unchanged, so messageAt still holds.
    QTest::newRow("broken zstd frame")
        << withCanvas(canvasBytes(schema, QByteArray("\x28\xb5\x2f\xfd", 4) + QByteArray(12, '\x7f')))
        << canvasLine(QStringLiteral("the message chunk (16 bytes at offset %1) is no valid zstd frame").arg(messageAt))
        << contents << true;
    // This chunk unpacks well and fails only in decoding. Its 7 bytes are one for the number, five
    // for "other" and one for the end of the string.
    QTest::newRow("message of another schema")
        << withCanvas(canvasBytes(schema, deflateRaw(KiwiWriter().varUint(7).string(QStringLiteral("other")).data)))
        << canvasLine("the message does not match its schema (near byte 1 of 7 unpacked)") << contents << true;

    QByteArray wrongHeader = withCanvas(good);
    // Breaks the mark at the very start while the directory at the archive's end stays whole, so
    // the line about a broken start is expected and not the one about a missing end.
    wrongHeader[0] = 'X';
    QTest::newRow("wrong local zip header") << wrongHeader << zipLine << start << true;
    // Listed in the archive's directory, but stored in a way no reader knows.
    QByteArray unknownMethod = withCanvas(good);
    // Finds the entry's record in the directory at the end of the archive by its mark. The check
    // after it matters, since a result of -1 would make the next write hit the wrong byte.
    const qsizetype central = unknownMethod.indexOf(QByteArray("PK\x01\x02", 4));
    QVERIFY(central > 0);
    // The compression method stands 10 bytes into such a record. The entry is still listed under
    // its name but can't be unpacked, so the error can name canvas.fig.
    unknownMethod[central + 10] = char(99);
    QTest::newRow("unknown zip compression")
        << unknownMethod << canvasLine("the entry cannot be unpacked from the archive") << contents << true;
    // The entry name is matched with its case: "Canvas.fig" holds a good canvas and is still not
    // found.
    QTest::newRow("wrong zip entry name")
        << figmaArchive({{QStringLiteral("Canvas.fig"), good}}) << zipLine << contents << true;
    QTest::newRow("not a zip archive") << QByteArray("fig-kiwi, but no archive") << zipLine << notZip << true;
    QTest::newRow("zip archive cut short") << withCanvas(good).left(good.size() / 2) << zipLine << cut << true;
    // The canvas decodes, so only the design road fails, on the node list.
    QTest::newRow("node list without document")
        << withCanvas(miniFigmaCanvas({{1, -1, QString(), 2, QStringLiteral("Page")}})) << zipLine << contents << false;
    // A default-built array is null, which tells the test to write no file at all. The problem is
    // empty too, as this error has no second line.
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("Error: 1. File not found: FILE") << none << true;
    // Built from a pointer with length 0, the array is empty but not null, so a file of zero bytes
    // is written. Writing QByteArray() here would turn this into the missing-file row.
    QTest::newRow("empty file") << QByteArray("", 0) << zipLine
                                << QStringLiteral("The file is empty: it holds no Figma design.") << true;
    // The smallest zip archive there is: the four-byte end mark and 18 zero bytes, 22 in all,
    // listing no entries.
    QTest::newRow("empty archive") << QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0') << zipLine
                                   << QStringLiteral("The archive is empty: it holds no Figma design.") << true;
}

void TestConverter::brokenFigmaFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, line);
    QFETCH(QString, problem);
    QFETCH(bool, jsonFails);

    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("broken.fig"));
    // A null array stands for no file at all, an empty one for an empty file.
    if (!file.isNull())
        QVERIFY(writeFile(input, file));
    // replace() changes the string in place, so it works on a copy. Both lines of the message end
    // in "\r\n", on every platform.
    QByteArray expected = QString(line).replace(QLatin1String("FILE"), input).toUtf8() + "\r\n";
    if (!problem.isEmpty())
        expected += problem.toUtf8() + "\r\n";

    // The design road must fail in each row; `jsonFails` speaks only for the second run.
    RunResult result = runVHMake({"-i", input, "-o", dir.filePath(QStringLiteral("o.design"))});
    QCOMPARE(result.out, expected);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 255);

    result = runVHMake({"-f", "json", "-i", input, "-o", dir.filePath(QStringLiteral("o.json"))});
    // Where the JSON road fails it must print the very same lines. Where it succeeds it prints
    // nothing and ends with 0.
    QCOMPARE(result.out, jsonFails ? expected : QByteArray());
    QCOMPARE(result.exitCode, jsonFails ? 255 : 0);
}

// The same for Adobe XD: the numbered line, then what is wrong with the file.
void TestConverter::brokenXdFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");

    const QByteArray good = smallXd();
    // Guards the rows made from this archive: an empty one would make the write to its first byte
    // below invalid and the cut meaningless.
    QVERIFY(good.size() > 100);
    QByteArray wrongHeader = good;
    wrongHeader[0] = 'X';
    const QString contents = QStringLiteral("The archive opens, but its contents are damaged or hold no Adobe XD design.");
    QTest::newRow("empty file") << QByteArray("", 0)
                                << QStringLiteral("The file is empty: it holds no Adobe XD design.");
    QTest::newRow("empty archive") << QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')
                                   << QStringLiteral("The archive is empty: it holds no Adobe XD design.");
    // Half of the bytes still begin with a good entry, but the directory at the end is gone, which
    // is how a cut archive is told from a file that never was one.
    QTest::newRow("cut short") << good.left(good.size() / 2)
                               << QStringLiteral("The file is damaged or incomplete: the archive's end is missing, "
                                                 "as when a copy or download stops early.");
    QTest::newRow("wrong local zip header")
        << wrongHeader << QStringLiteral("The file is damaged: the archive's start is broken.");
    QTest::newRow("not a zip archive")
        << QByteArray("{\"artboards\": {}}")
        << QStringLiteral("The file is no Adobe XD file: Adobe XD files are zip archives, and this one is not.");
    // The one row whose archive is intact: the fault lies in the JSON of its artwork entry.
    QTest::newRow("broken artwork") << brokenXd() << contents;
}

void TestConverter::brokenXdFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("broken.xd"));
    QVERIFY(writeFile(input, file));
    // In all rows the first line is the same structure error with the path; only the second line
    // tells the cases apart.
    const QByteArray expected = styleReaderErrorText(ZipStructureError, input).toUtf8() + problem.toUtf8() + "\r\n";
    const RunResult result = runVHMake({"-i", input, "-o", dir.filePath(QStringLiteral("o.design"))});
    QCOMPARE(result.out, expected);
    QCOMPARE(result.exitCode, 255);
    // The failed run must not leave an empty or half-written output behind.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("o.design"))));
}

// An existing output file is replaced only by a successful conversion.
void TestConverter::failedRunsKeepExistingOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("replaced");

    // The rows hold no -o: the test adds it with the file that is already there, so each row only
    // says what is to be converted.
    QTest::newRow("import fails") << QStringList{"-i", "IN/broken%s%d.xd"} << false;
    // a.b.fig is a good file with an unrecognised suffix, so this run fails before any import.
    QTest::newRow("not recognised") << QStringList{"-i", "IN/a.b.fig"} << false;
    QTest::newRow("json of a non-archive") << QStringList{"-f", "json", "-i", "IN/text.fig"} << false;
    QTest::newRow("json succeeds") << QStringList{"-f", "json", "-i", "IN/a.fig"} << true;
    QTest::newRow("quick succeeds") << QStringList{"-f", "quick", "-i", "IN/a.xd"} << true;
}

void TestConverter::failedRunsKeepExistingOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, replaced);

    QTemporaryDir outDir;
    const QString target = outDir.filePath(QStringLiteral("existing.design"));
    const QByteArray previous("previous contents");
    QVERIFY(writeFile(target, previous));
    for (QString &argument : arguments) {
        if (argument.startsWith(QLatin1String("IN/")))
            argument = in(argument.mid(3));
    }
    // The target goes last, after the row's own arguments, and is the file that was just filled
    // with known contents.
    const RunResult result = runVHMake(arguments + QStringList{"-o", target});
    QCOMPARE(result.exitCode, replaced ? 0 : 255);
    const QByteArray now = readFile(target);
    // For a success it is enough that the old contents are gone and something of substance took
    // their place; the formats themselves are checked in commandLine().
    if (replaced)
        QVERIFY(now != previous && now.size() > 16);
    else
        QCOMPARE(now, previous);
    // Hidden files are listed too, so a temporary file left beside the target would show up,
    // whether the run failed or not.
    QCOMPARE(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"existing.design"});
}

// "-z" is accepted and changes nothing: the same bytes with and without it.
void TestConverter::zippedFlagChangesNothing()
{
    QTemporaryDir outDir;
    for (const QString &format : {QStringLiteral("online"), QStringLiteral("quick")}) {
        const QString plain = outDir.filePath(format + QStringLiteral(".plain"));
        const QString zipped = outDir.filePath(format + QStringLiteral(".zipped"));
        QCOMPARE(runVHMake({"-i", in("a.xd"), "-o", plain, "-f", format}).exitCode, 0);
        QCOMPARE(runVHMake({"-z", "-i", in("a.xd"), "-o", zipped, "-f", format}).exitCode, 0);
        const QByteArray a = readFile(plain);
        // Without this, two missing files would both read as empty and pass as equal.
        QVERIFY(!a.isEmpty());
        QCOMPARE(readFile(zipped), a);
    }
}

// Whatever the environment sets for the allocator, the same run gives the
// same file.
void TestConverter::allocatorSettingsChangeNothing()
{
    // One run without the variable gives the reference, and each setting must then reproduce it
    // byte for byte.
    QTemporaryDir outDir;
    const QString reference = outDir.filePath(QStringLiteral("reference.design"));
    QCOMPARE(runVHMake({"-i", in("a.xd"), "-o", reference, "-f", "quick"}).exitCode, 0);
    const QByteArray expected = readFile(reference);
    QVERIFY(!expected.isEmpty());
    // Two well-formed settings and a bare ":", which sets nothing but still leaves the variable
    // present and not empty.
    for (const QString &tunables : {QStringLiteral("glibc.malloc.hugetlb=0"),
                                    QStringLiteral("glibc.malloc.arena_max=2"), QStringLiteral(":")}) {
        const QString out = outDir.filePath(QStringLiteral("with.design"));
        // All three runs write to the same name. Removing the file first keeps the result of an
        // earlier run from passing for this one.
        QFile::remove(out);
        const RunResult run = runVHMake({"-i", in("a.xd"), "-o", out, "-f", "quick"}, QString(), tunables);
        // Shows the setting and all that the program printed, since the exit code alone would not
        // tell which of the three runs failed.
        QVERIFY2(run.exitCode == 0, qPrintable(tunables + QLatin1Char(' ') + QString::fromLocal8Bit(run.out + run.err)));
        QCOMPARE(readFile(out), expected);
    }
}

void TestConverter::realFilesEndToEnd_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("xd") << VHTest::realSample(QStringLiteral("single-artboard.xd"));
    QTest::newRow("fig") << VHTest::realSample(QStringLiteral("shapes-sample.fig"));
}

// Both encodings of a real file open again to the same document, and the
// independent tools read what the converter wrote.
void TestConverter::realFilesEndToEnd()
{
    QFETCH(QString, input);
    // The samples may be absent, so the row is skipped with a message and not failed.
    if (!QFileInfo::exists(input))
        VH_SKIP_MISSING(QStringLiteral("real sample %1 is not present").arg(input));

    QTemporaryDir outDir;
    const QString online = outDir.filePath(QStringLiteral("online.design"));
    const QString quick = outDir.filePath(QStringLiteral("quick.design"));
    RunResult result = runVHMake({"-i", input, "-o", online, "-f", "online"});
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.exitCode, 0);
    result = runVHMake({"-i", input, "-o", quick, "-f", "quick"});
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.exitCode, 0);

    const QByteArray onlineBytes = readFile(online);
    QVERIFY(onlineBytes.startsWith("<?xml"));
    QVERIFY(readFile(quick).startsWith(FastInfosetHeader));

    // A second conversion writes the same bytes: nothing an import makes up
    // is random.
    const QString again = outDir.filePath(QStringLiteral("again.design"));
    // A new process writes to a new file, so ids or an order that changed from run to run would
    // show as differing bytes.
    QCOMPARE(runVHMake({"-i", input, "-o", again, "-f", "online"}).exitCode, 0);
    QCOMPARE(readFile(again), onlineBytes);

    // Reopened, each saves again as XML; the XML file reproduces itself, and
    // the Fast Infoset file gives the same document.
    QByteArray reopened[2];
    const QString files[2] = {online, quick};
    for (int i = 0; i < 2; ++i) {
        // A fresh tree and reader for each file, so nothing from the first can hide a gap in the
        // second.
        StyleObjectTreeMeta tree;
        StyleObjectMetaReader reader(&tree, nullptr);
        QVERIFY2(reader.load(files[i]), qPrintable(reader.errorString()));
        reopened[i] = xmlOf(tree);
        QVERIFY(!reopened[i].isEmpty());
    }
    // The stricter of the two checks: reading and writing the XML again must give the converter's
    // own bytes. Through it the next line also ties the Fast Infoset file to the online output.
    QCOMPARE(reopened[0], onlineBytes);
    QCOMPARE(reopened[1], reopened[0]);
    // Two documents that are equal because both are nearly empty would pass the lines above; this
    // asks for some real content.
    QVERIFY(reopened[0].count("uuid=") > 1 || reopened[0].count("<Artboard") >= 1);

    // The checks with outside tools come last, so the comparisons above have already been made on
    // a machine that lacks them.
    VH_REQUIRE_XMLLINT();
    QProcess xmllint;
    // --noout makes xmllint only parse the file and report errors, and --nonet keeps it from
    // fetching anything over the network.
    xmllint.start(XmlCanonical::xmllintProgram(), {"--noout", "--nonet", online});
    QVERIFY(xmllint.waitForFinished(120000));
    QVERIFY2(xmllint.exitCode() == 0, xmllint.readAllStandardError().constData());

    VH_REQUIRE_JAVA_FASTINFOSET();
    const QString fromJava = outDir.filePath(QStringLiteral("quick.xml"));
    QString error;
    // Another implementation decodes the Fast Infoset file, so a mistake shared by the converter's
    // own writer and reader would still come to light.
    QVERIFY2(JavaFastInfoset::fastInfosetFileToXml(quick, fromJava, &error), qPrintable(error));
    QString parseError;
    const QStringList javaNames = elementNames(readFile(fromJava), &parseError);
    QVERIFY2(parseError.isEmpty(), qPrintable(parseError));
    const QStringList ourNames = elementNames(onlineBytes, &parseError);
    QVERIFY(ourNames.size() > 3);
    // Only the sequence of element names is compared, since two writers may differ in prefixes,
    // quoting and blank space and still mean the same document.
    QCOMPARE(javaNames, ourNames);
}

// The JSON dump of the real Figma file holds the node list that kiwi-schema,
// the format's reference decoder, reads from the same canvas.
void TestConverter::figmaJsonMatchesKiwiSchema()
{
    const QString input = VHTest::realSample(QStringLiteral("shapes-sample.fig"));
    if (!QFileInfo::exists(input))
        VH_SKIP_MISSING(QStringLiteral("real sample shapes-sample.fig is not present"));
    QTemporaryDir outDir;
    const QString json = outDir.filePath(QStringLiteral("canvas.json"));
    const RunResult result = runVHMake({"-f", "json", "-i", input, "-o", json});
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QJsonParseError parseError;
    const QJsonDocument ours = QJsonDocument::fromJson(readFile(json), &parseError);
    QVERIFY2(ours.isObject(), qPrintable(parseError.errorString()));
    const QJsonArray ourNodes = ours.object().value(QStringLiteral("nodeChanges")).toArray();
    // Checked before the Node part, so the dump is known to hold nodes even where the comparison
    // is skipped.
    QVERIFY(ourNodes.size() > 1);

    // Holds the reason why the Node decoder can't run, or nothing when it can.
    const QString missing = FigmaTest::nodePeerMissing();
    if (!missing.isEmpty())
        VH_SKIP_MISSING(missing);
    // The decoder takes a bare canvas, so the entry is unpacked from the same archive that the
    // converter read and written to a file of its own.
    QZipReader zip(input);
    const QByteArray canvas = zip.fileData(QStringLiteral("canvas.fig"));
    QVERIFY(!canvas.isEmpty());
    const QString canvasFile = outDir.filePath(QStringLiteral("canvas.fig"));
    QVERIFY(writeFile(canvasFile, canvas));
    QByteArray output;
    QString error;
    QVERIFY2(FigmaTest::runNodePeer({QStringLiteral("decode-canvas"), canvasFile}, &output, &error),
             qPrintable(error));
    const QJsonDocument theirs = QJsonDocument::fromJson(output, &parseError);
    QVERIFY2(theirs.isObject(), qPrintable(parseError.errorString()));
    // Only the node lists are compared, not the members beside them. If the decoder gave no list,
    // the value is undefined and the types differ at once, so the test fails and does not pass by
    // default.
    const QString difference = jsonDifference(ourNodes, theirs.object().value(QStringLiteral("nodeChanges")),
                                              QStringLiteral("nodeChanges"));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The samples that ./run.sh converts stay convertible.
void TestConverter::committedSamplesConvert()
{
    QTemporaryDir outDir;
    for (const QString &name : {QStringLiteral("sample.fig"), QStringLiteral("sample.xd")}) {
        const QString sample = (VHTest::sourceDir() + QStringLiteral("/resources/samples/")) + name;
        // These samples belong to the source tree, so a missing one is a failure here and not a
        // reason to skip.
        QVERIFY2(QFileInfo::exists(sample), qPrintable(sample));
        const QString target = outDir.filePath(name + QStringLiteral(".design"));
        const RunResult result = runVHMake({"-i", sample, "-o", target, "-f", "quick"});
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.exitCode, 0);
        StyleObjectTreeMeta tree;
        StyleObjectMetaReader reader(&tree, nullptr);
        // Opening the result with the design-file reader shows that it is a complete document; the
        // exit code alone would not.
        QVERIFY2(reader.load(target), qPrintable(reader.errorString()));
        // The tree is saved as XML again to count its artboards, as the converted file is Fast
        // Infoset and can't be searched for the tag as text.
        QVERIFY(xmlOf(tree).count("<Artboard ") >= 2);
    }
}

// Defines main(), which runs the slots of the class. The class is declared in a .cpp file, so the
// moc output has to be included after it, or its meta-object code would be missing at link time.
QTEST_MAIN(TestConverter)
#include "tst_converter.moc"
