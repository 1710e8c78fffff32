// Plain XML against Fast Infoset on one large design-like document: sizes,
// write and read times and peak memory, for our classes and, when available,
// for the Java Fast Infoset library on the same Fast Infoset file.
//
// Each phase runs in a child process (this program started again with
// --phase), so that every peak-memory figure belongs to that phase alone.
//
//   bench_fastinfoset [--dir DIR] [--elements N] [--repeat R]
//                     [--java-classpath CP]

#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include <sys/resource.h>

#include <cstdio>
#include <random>

using namespace Kavrin;

namespace {

// Filled by main in the parent and in the children alike; runAll passes directory, element count
// and repeats on.
struct Options
{
    QString dir = QDir::temp().filePath(QStringLiteral("vh-fastinfoset-bench"));
    int elements = 200000;
    int repeat = 3;
    // Empty leaves out the Java phases.
    QString javaClasspath;
    // Empty in the parent; in a child it names the one phase to run.
    QString phase;
};

// Writing and reading phases run in separate processes and meet through these two paths, so both
// sides need the same directory.
QString xmlPath(const Options &o) { return QDir(o.dir).filePath(QStringLiteral("bench.xml")); }
QString finfPath(const Options &o) { return QDir(o.dir).filePath(QStringLiteral("bench.finf")); }

// The highest value since the process began, over all rounds; it does not go down when memory is
// freed.
long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

// The synthetic design, shaped like a design file: artboards holding groups
// holding shapes, children in "Children" list elements, every object element
// with six attributes (uuid, name, four coordinates), values from a fixed seed
// so that every run writes the same document.
class DesignGenerator
{
public:
    explicit DesignGenerator(int elements) : m_elements(elements) {}

    // Works through the writer interface alone, so both formats get the same sequence of calls. A
    // full artboard holds 1 + 40 * 20 = 801 object elements. With 200000 elements that makes 249
    // full artboards (199449) and a last one of 551: itself, 27 full groups, and a group with 9
    // shapes.
    void write(IXmlStreamWriter &w)
    {
        // Made anew in each call, together with the counter, so that every round of a phase writes
        // the same document.
        std::mt19937_64 rng(20261212);
        m_written = 0;
        const QString children = QStringLiteral("Children");
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("DesignDocument"));
        w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        w.writeAttributeValue(QStringLiteral("count"), QVariant(m_elements));
        w.writeStartElement(QStringLiteral("Root"));
        w.writeStartElement(children);
        w.writeStartElement(QStringLiteral("Artboards"));
        w.writeStartElement(children);
        int artboard = 0;
        while (m_written < m_elements) {
            w.writeStartElement(QStringLiteral("Artboard"));
            objectAttributes(w, rng, QStringLiteral("Artboard %1").arg(++artboard));
            w.writeStartElement(children);
            // Each inner loop tests the total too, so the document ends at exactly m_elements
            // objects, even in the middle of a group.
            for (int g = 0; g < 40 && m_written < m_elements; ++g) {
                w.writeStartElement(QStringLiteral("Group"));
                objectAttributes(w, rng, QStringLiteral("Group %1").arg(m_written));
                // Written even if no child follows: with one element in all, the artboard still
                // gets an empty list.
                w.writeStartElement(children);
                for (int s = 0; s < 19 && m_written < m_elements; ++s) {
                    // This draw comes before those for the attributes; changing the order would
                    // give another document.
                    const QString &element = shapeElement(int(rng() % 6));
                    w.writeStartElement(element);
                    objectAttributes(w, rng, QStringLiteral("%1 %2").arg(element).arg(m_written));
                    w.writeEndElement();
                }
                // The first end closes the "Children" list, the second the group. The artboard
                // below is closed in the same way.
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndDocument(); // closes the open list and container elements
    }

    // There is no range check: i must be 0 to 5, which the caller ensures with the remainder by 6.
    // The names are static, so the returned reference stays valid and no string is built per
    // element.
    static const QString &shapeElement(int i)
    {
        static const QString names[] = {QStringLiteral("Rect"),    QStringLiteral("Line"),
                                        QStringLiteral("Ellipse"), QStringLiteral("Polygon"),
                                        QStringLiteral("Path"),    QStringLiteral("Text")};
        return names[i];
    }

private:
    // Must be called once for each object element, right after its start and before any child,
    // since it writes attributes and also moves the counter on.
    void objectAttributes(IXmlStreamWriter &w, std::mt19937_64 &rng, const QString &name)
    {
        // Two 64-bit draws fill the 128 bits of the uuid from the top down: a = 0x1122334455667788
        // gives 0x11223344, 0x5566 and 0x7788 as its first three fields.
        const quint64 a = rng(), b = rng();
        const QUuid uuid(quint32(a >> 32), quint16(a >> 16), quint16(a), quint8(b >> 56), quint8(b >> 48),
                         quint8(b >> 40), quint8(b >> 32), quint8(b >> 24), quint8(b >> 16), quint8(b >> 8),
                         quint8(b));
        // Positions may be negative; sizes start at 0.5, so no shape has a zero width or height.
        std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
        std::uniform_real_distribution<double> extent(0.5, 2000.0);
        // Values go in as variants of their own type rather than as text, which leaves the stored
        // form to each writer.
        w.writeAttributeValue(QStringLiteral("uuid"), QVariant(uuid));
        w.writeAttributeValue(QStringLiteral("name"), QVariant(name));
        w.writeAttributeValue(QStringLiteral("tx"), QVariant(coordinate(rng)));
        w.writeAttributeValue(QStringLiteral("ty"), QVariant(coordinate(rng)));
        w.writeAttributeValue(QStringLiteral("width"), QVariant(extent(rng)));
        w.writeAttributeValue(QStringLiteral("height"), QVariant(extent(rng)));
        // Callers build the name before this step, so the number in a group or shape name is the
        // count of objects before it: the first group is "Group 1", its first shape ends in 2.
        ++m_written;
    }

    // The total to reach, counting artboards, groups and shapes.
    int m_elements;
    int m_written = 0;
};

// What a loader does: every element's six values fetched by name and turned
// into their types. The checksum proves both readers saw the same values.
struct ReadResult
{
    qint64 elements = 0;
    // A sum of doubles depends on the order of adding, so it can be compared between readers
    // because both meet the elements in file order.
    double checksum = 0;
    bool ok = true;
    QString error;
};

// Walks the tokens flat, without tracking depth: a start element with a uuid is an object, and
// wrappers such as "Children" or "Root" have none and are passed over. Stops at the end of the
// document or at the first error.
ReadResult readDocument(IXmlStreamReader &r)
{
    // Static, so that the lookups in the loop build no strings per element.
    static const QString uuidName = QStringLiteral("uuid"), nameName = QStringLiteral("name"),
                         txName = QStringLiteral("tx"), tyName = QStringLiteral("ty"),
                         widthName = QStringLiteral("width"), heightName = QStringLiteral("height");
    ReadResult result;
    for (;;) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::EndDocument)
            break;
        // A read error arrives as this token. Without the test the loop would have no way out on a
        // broken file.
        if (token == QXmlStreamReader::Invalid) {
            result.ok = false;
            result.error = r.errorString();
            break;
        }
        if (token != QXmlStreamReader::StartElement || !r.hasAttribute(uuidName))
            continue;
        // The value may come as a QUuid or as text. Both are turned into a QUuid, so that the same
        // document gives the same sum from either format.
        const QVariant uuid = r.attributeValue(uuidName);
        const QUuid u = uuid.typeId() == QMetaType::QUuid ? uuid.value<QUuid>() : QUuid::fromString(uuid.toString());
        // The remainder keeps the sum small. Whole values, up to 4294967295 each over 200000
        // elements, would leave a double too few digits for the fractions of the coordinates.
        result.checksum += double(u.data1 % 1000);
        // Adds the length of the name, not its characters.
        result.checksum += r.attributeValue(nameName).toString().size();
        result.checksum += r.attributeValue(txName).toDouble();
        result.checksum += r.attributeValue(tyName).toDouble();
        result.checksum += r.attributeValue(widthName).toDouble();
        result.checksum += r.attributeValue(heightName).toDouble();
        ++result.elements;
    }
    return result;
}

// One phase in this process; prints "RESULT <phase> <ms> <peak kB> <checksum> <elements>".
int runPhase(const Options &o)
{
    // Negative until the first round has finished; after that the fastest round counts.
    double best = -1;
    // The write phases leave this at its defaults, so their RESULT line carries a checksum of 0
    // and 0 elements.
    ReadResult read;
    for (int i = 0; i < o.repeat; ++i) {
        QElapsedTimer timer;
        // Opening the file and making the reader or writer are part of the measured time.
        timer.start();
        if (o.phase == QLatin1String("write-xml") || o.phase == QLatin1String("write-fi")) {
            const bool fi = o.phase == QLatin1String("write-fi");
            QFile file(fi ? finfPath(o) : xmlPath(o));
            // Exit code 2 stands for a file that cannot be opened or an unknown phase, 1 for an
            // error while writing or reading.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 2;
            }
            std::unique_ptr<IXmlStreamWriter> writer;
            if (fi) {
                writer = std::make_unique<FastInfosetStreamWriter>(&file, nullptr);
            } else {
                writer = std::make_unique<XmlStreamWriter>(&file);
                // Requested for plain XML alone; the white space it adds counts in the size and
                // the reading time of that file.
                writer->setAutoFormatting(true);
            }
            DesignGenerator(o.elements).write(*writer);
            if (writer->hasError()) {
                std::fprintf(stderr, "%s: writer reported an error\n", qPrintable(o.phase));
                return 1;
            }
            // The writer holds a pointer to the file, so it goes first. Closing then flushes what
            // QFile has buffered, and both steps fall inside the measured time.
            writer.reset();
            file.close();
        } else if (o.phase == QLatin1String("read-xml") || o.phase == QLatin1String("read-fi")) {
            const bool fi = o.phase == QLatin1String("read-fi");
            QFile file(fi ? finfPath(o) : xmlPath(o));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
                return 2;
            }
            std::unique_ptr<IXmlStreamReader> reader;
            if (fi)
                reader = std::make_unique<FastInfosetStreamReader>(&file, nullptr);
            else
                reader = std::make_unique<XmlStreamReader>(&file);
            // Replaced in each round, so the printed checksum is that of the last one.
            read = readDocument(*reader);
            if (!read.ok) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(o.phase), qPrintable(read.error));
                return 1;
            }
        } else {
            std::fprintf(stderr, "unknown phase %s\n", qPrintable(o.phase));
            return 2;
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (best < 0 || ms < best)
            best = ms;
    }
    // The order of the fields is what parseResult expects. Six decimals fix the text of the
    // checksum, which runAll compares as a string.
    std::printf("RESULT %s %.3f %ld %.6f %lld\n", qPrintable(o.phase), best, peakRssKb(), read.checksum,
                static_cast<long long>(read.elements));
    return 0;
}

// The checksum is kept as printed, so comparing two of them involves no rounding from parsing. log
// is filled on failure alone.
struct PhaseResult
{
    bool ok = false;
    double ms = 0;
    long peakKb = 0;
    QString checksum;
    QString log;
};

// Looks for the RESULT line of the given phase and skips all other output, which includes error
// messages. In "RESULT read-fi 51.204 90000 1234.500000 200000" it takes 51.204 ms, 90000 kB and
// the checksum as text. The checksum may be absent, as four fields are enough. If several lines
// match, the last one counts.
PhaseResult parseResult(const QByteArray &output, const QString &phase)
{
    PhaseResult r;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() >= 4 && f[0] == "RESULT" && QString::fromLatin1(f[1]) == phase) {
            r.ok = true;
            r.ms = f[2].toDouble();
            r.peakKb = f[3].toLong();
            r.checksum = f.size() > 4 ? QString::fromLatin1(f[4]) : QString();
        }
    }
    // A program can exit normally without a usable line; the last 3000 bytes of its output then
    // serve as the explanation.
    if (!r.ok)
        r.log = QString::fromLocal8Bit(output.right(3000));
    return r;
}

// Serves both this program's own phases and the Java ones. Success takes a normal exit, code 0 and
// a RESULT line for the phase.
PhaseResult runChild(const QString &program, const QStringList &args, const QString &phase)
{
    QProcess p;
    // Merged so that error messages end up in the log of a failed phase.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // -1 waits without a time limit. A program that cannot be started makes the wait return false;
    // a crash does not, hence the test of the exit status before the exit code, which means
    // nothing after a crash.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        PhaseResult r;
        r.log = QString::fromLocal8Bit(p.readAll().right(3000));
        return r;
    }
    return parseResult(p.readAll(), phase);
}

// Decimal megabytes: 12345678 bytes gives "12.3 MB". The peak memory column divides kilobytes by
// 1024 instead.
QString mb(qint64 bytes) { return QString::number(double(bytes) / 1e6, 'f', 1) + QStringLiteral(" MB"); }

// Runs the phases one after another in child processes, then prints the table and the comparisons
// from their results.
int runAll(const Options &o)
{
    QDir().mkpath(o.dir);
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList common{QStringLiteral("--dir"), o.dir, QStringLiteral("--elements"),
                             QString::number(o.elements), QStringLiteral("--repeat"), QString::number(o.repeat)};
    // The files must be written before the read phases, and the Java ones after them, can use
    // them.
    const QStringList phases{QStringLiteral("write-xml"), QStringLiteral("write-fi"), QStringLiteral("read-xml"),
                             QStringLiteral("read-fi")};
    QHash<QString, PhaseResult> results;
    for (const QString &phase : phases) {
        std::printf("running %s ...\n", qPrintable(phase));
        std::fflush(stdout);
        results[phase] = runChild(self, common + QStringList{QStringLiteral("--phase"), phase}, phase);
        // One failure ends the whole run, because later phases need the files and the ratios need
        // both read times.
        if (!results[phase].ok) {
            std::fprintf(stderr, "%s failed:\n%s\n", qPrintable(phase), qPrintable(results[phase].log));
            return 1;
        }
    }

    // Java reads our Fast Infoset file, and writes the same content, after warm-up.
    const QString java = QStandardPaths::findExecutable(QStringLiteral("java"));
    // Needs both a class path from the command line and a java program on the search path.
    const bool withJava = !o.javaClasspath.isEmpty() && !java.isEmpty();
    if (withJava) {
        for (const QString &mode : {QStringLiteral("read"), QStringLiteral("write")}) {
            // Has to equal the phase name that FiBench prints in its RESULT line, or parseResult
            // finds nothing.
            const QString phase = QStringLiteral("java-") + mode;
            std::printf("running %s ...\n", qPrintable(phase));
            std::fflush(stdout);
            results[phase] = runChild(java,
                                      {QStringLiteral("-cp"), o.javaClasspath, QStringLiteral("FiBench"), mode,
                                       finfPath(o), QDir(o.dir).filePath(QStringLiteral("bench-java.finf")),
                                       QString::number(qMax(o.repeat, 3))},
                                      phase);
            // Unlike the phases above, a failure here is reported and the run goes on; the table
            // then shows "n/a".
            if (!results[phase].ok)
                std::fprintf(stderr, "%s failed:\n%s\n", qPrintable(phase), qPrintable(results[phase].log));
        }
    }

    // QFileInfo gives size 0 for a file that does not exist, which the tests for a size above 0
    // further down rely on.
    const qint64 xmlSize = QFileInfo(xmlPath(o)).size();
    const qint64 finfSize = QFileInfo(finfPath(o)).size();
    const qint64 javaSize = QFileInfo(QDir(o.dir).filePath(QStringLiteral("bench-java.finf"))).size();
    // Both keys are present by now, so these lookups insert nothing and the two references stay
    // valid. The later lookups use value(), which does not insert either.
    const PhaseResult &rx = results[QStringLiteral("read-xml")];
    const PhaseResult &rf = results[QStringLiteral("read-fi")];

    std::printf("\nDocument: %d object elements with 6 attributes each, in \"Children\" lists "
                "(best of %d runs per phase)\n",
                o.elements, o.repeat);
    std::printf("%-34s %12s %12s %14s\n", "phase", "time", "peak RSS", "size");
    // A size of 0 leaves the last column blank, as for the read phases.
    auto row = [&](const char *label, const QString &phase, qint64 size) {
        // value() returns a copy; binding it to a const reference keeps it alive to the end of the
        // lambda.
        const PhaseResult &r = results.value(phase);
        if (!r.ok) {
            std::printf("%-34s %12s\n", label, "n/a");
            return;
        }
        std::printf("%-34s %9.1f ms %9.1f MB %14s\n", label, r.ms, double(r.peakKb) / 1024.0,
                    size > 0 ? qPrintable(mb(size)) : "");
    };
    row("write plain XML (ours)", QStringLiteral("write-xml"), xmlSize);
    row("write Fast Infoset (ours, typed)", QStringLiteral("write-fi"), finfSize);
    row("read plain XML (ours)", QStringLiteral("read-xml"), 0);
    row("read Fast Infoset (ours)", QStringLiteral("read-fi"), 0);
    if (withJava) {
        row("read Fast Infoset (Java)", QStringLiteral("java-read"), 0);
        row("write Fast Infoset (Java, typed)", QStringLiteral("java-write"), javaSize);
    }

    std::printf("\nChecks against the goals:\n");
    // Below 1 means that Fast Infoset is smaller: 30 MB against 100 MB gives 0.300, which meets
    // the goal.
    const double sizeRatio = xmlSize > 0 ? double(finfSize) / double(xmlSize) : 0;
    std::printf("  FI size / XML size            %6.3f  (goal: at most 0.5)  %s\n", sizeRatio,
                sizeRatio <= 0.5 ? "met" : "NOT MET");
    // Above 1 means that Fast Infoset reads faster: 400 ms against 160 ms gives 2.50x. The test
    // for 0 avoids a division by zero.
    const double readRatio = rf.ms > 0 ? rx.ms / rf.ms : 0;
    std::printf("  plain read time / FI read     %6.2fx (goal: at least 2x)  %s\n", readRatio,
                readRatio >= 2.0 ? "met" : "NOT MET");
    // If Java did not run, value() gives a default result, whose ok is false.
    const PhaseResult &jr = results.value(QStringLiteral("java-read"));
    if (jr.ok)
        std::printf("  Java FI read / our FI read    %6.2fx (goal: above 1x)     %s\n", jr.ms / rf.ms,
                    jr.ms > rf.ms ? "met" : "NOT MET");
    else
        std::printf("  Java FI read                  not measured (no javac/java or FiBench failed)\n");
    if (javaSize > 0) {
        // Here java is a file and hides the string of the same name above. Both files are read
        // whole, which does not touch the memory figures, as those come from the children.
        QFile ours(finfPath(o)), java(QDir(o.dir).filePath(QStringLiteral("bench-java.finf")));
        const bool same = ours.open(QIODevice::ReadOnly) && java.open(QIODevice::ReadOnly)
                          && ours.readAll() == java.readAll();
        std::printf("  Java's FI of the same content %s\n", same ? "identical octets" : "differs from ours");
    }
    std::printf("  read checksums                %s\n",
                rx.checksum == rf.checksum ? "equal" : qPrintable(QStringLiteral("DIFFER: xml %1, fi %2")
                                                                      .arg(rx.checksum, rf.checksum)));
    // The exit code depends on the checksums here, not on the goals: a goal that is not met is
    // printed and no more.
    return rx.checksum == rf.checksum ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // An option at the end without its value fails each test below and so leads to the usage
        // message.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--dir") && hasValue)
            o.dir = args[++i];
        else if (a == QLatin1String("--elements") && hasValue)
            o.elements = qMax(1, args[++i].toInt());
        else if (a == QLatin1String("--repeat") && hasValue)
            o.repeat = qMax(1, args[++i].toInt());
        else if (a == QLatin1String("--java-classpath") && hasValue)
            o.javaClasspath = args[++i];
        else if (a == QLatin1String("--phase") && hasValue)
            o.phase = args[++i];
        else {
            // --phase is accepted but not listed, as runAll passes it to the child processes.
            std::fprintf(stderr,
                         "usage: %s [--dir DIR] [--elements N] [--repeat R] [--java-classpath CP]\n",
                         qPrintable(args[0]));
            return 2;
        }
    }
    // The parent and its children part here: a child, started with --phase, does its one phase and
    // starts no others.
    return o.phase.isEmpty() ? runAll(o) : runPhase(o);
}
