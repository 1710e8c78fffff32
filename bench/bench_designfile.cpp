// Saving and opening one large design document as XML and as Fast Infoset:
// time, peak memory and file size of each phase, and, for comparison, a bare
// QXmlStreamReader pass over the same XML file (the floor any XML open sits on).
//
// Each phase runs in a child process (this program started again with
// --phase), so that every peak-memory figure belongs to that phase alone.
//
//   bench_designfile [--dir DIR] [--objects N] [--repeat R]

#include "design/format/IStyleReaderProgress.h"
#include "design/format/StyleObjectMetaReader.h"
#include "design/format/StyleObjectMetaWriter.h"
#include "BenchDesignDocument.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StylePath.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleText.h"
#include "kavrin/xml/FastInfosetStreamReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QXmlStreamReader>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

// Parent and child processes fill the same options from their arguments, so the defaults here hold
// for a run without arguments.
struct Options
{
    QString dir = QDir::temp().filePath(QStringLiteral("vh-designfile-bench"));
    int objects = 100000;
    int repeat = 3;
    // Empty in the parent, which then starts all phases; set in a child, which runs that one
    // alone.
    QString phase;
};

// Both paths depend on the directory alone, so a file saved by one child is found by the children
// that open and scan it.
QString xmlPath(const Options &o) { return QDir(o.dir).filePath(QStringLiteral("bench.design")); }
QString finfPath(const Options &o) { return QDir(o.dir).filePath(QStringLiteral("bench-fi.design")); }

// The figure is the highest of the whole process life and does not fall when memory is freed, so
// two phases in one process could not be told apart.
long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

// Handed to the reader in the open phases, so any progress calls it makes are part of the measured
// time.
class CountingProgress : public IStyleReaderProgress
{
public:
    int calls = 0;
    int last = 0;
    void setProgress(int percent) override
    {
        ++calls;
        last = percent;
    }
};

// One phase in this process; prints "RESULT <phase> <best ms> <peak kB> <objects>".
int runPhase(const Options &o)
{
    // Negative means that no round has finished yet.
    double best = -1.0;
    qint64 count = 0;
    for (int r = 0; r < o.repeat; ++r) {
        QElapsedTimer timer;
        // Set where a phase ends before its end of scope, so that freeing what
        // it made is not counted in it (teardown is a phase of its own).
        qint64 elapsed = -1;
        if (o.phase == "build") {
            timer.start();
            StyleObjectTreeMeta tree;
            BenchDesign::buildDocument(tree, o.objects);
            // Read before objectCount, so that counting is not timed.
            elapsed = timer.nsecsElapsed();
            count = tree.objectCount();
        } else if (o.phase == "teardown") {
            // Freeing the whole built document, alone.
            auto tree = std::make_unique<StyleObjectTreeMeta>();
            BenchDesign::buildDocument(*tree, o.objects);
            count = tree->objectCount();
            // The build above is untimed. elapsed stays at -1, so the time is read after this
            // branch and takes in the destructor of the emptied tree as well as the reset.
            timer.start();
            tree.reset();
        } else if (o.phase == "save-xml" || o.phase == "save-fi") {
            StyleObjectTreeMeta tree;
            BenchDesign::buildDocument(tree, o.objects);
            count = tree.objectCount();
            StyleObjectMetaWriter writer(&tree, 0);
            timer.start();
            // Chooses both the path and the format, which keeps the file name in step with its
            // content.
            const bool compressed = o.phase == "save-fi";
            if (!writer.save(compressed ? finfPath(o) : xmlPath(o), compressed)) {
                std::fprintf(stderr, "%s failed\n", qPrintable(o.phase));
                return 1;
            }
        } else if (o.phase == "open-xml" || o.phase == "open-fi") {
            // Making the empty tree and the reader belongs to the opening time.
            timer.start();
            StyleObjectTreeMeta tree;
            CountingProgress progress;
            StyleObjectMetaReader reader(&tree, &progress);
            if (!reader.load(o.phase == "open-fi" ? finfPath(o) : xmlPath(o))) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(o.phase), qPrintable(reader.errorString()));
                return 1;
            }
            elapsed = timer.nsecsElapsed();
            count = tree.objectCount();
        } else if (o.phase == "scan-xml") {
            timer.start();
            QFile file(xmlPath(o));
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            QXmlStreamReader reader(&file);
            count = 0;
            while (!reader.atEnd()) {
                if (reader.readNext() == QXmlStreamReader::StartElement) {
                    // Asking for the attributes makes the scan touch them. The count is of
                    // elements with at least one attribute, so it need not equal the object count
                    // of the other phases.
                    count += reader.attributes().size() > 0;
                }
            }
            // atEnd() also turns true on an error, so a broken file ends the loop and is told
            // apart here.
            if (reader.hasError())
                return 1;
        } else if (o.phase == "scan-fi") {
            timer.start();
            QFile file(finfPath(o));
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            Kavrin::FastInfosetStreamReader reader(&file, nullptr);
            count = 0;
            while (!reader.atEnd()) {
                if (reader.readNext() == QXmlStreamReader::StartElement)
                    count += reader.attributes().size() > 0;
                // Tested after each token, so an error ends the phase at once whatever atEnd()
                // answers.
                if (reader.hasError())
                    return 1;
            }
        } else {
            std::fprintf(stderr, "unknown phase %s\n", qPrintable(o.phase));
            return 1;
        }
        // Takes the time a branch stored, or else the time up to this point: 2500000 ns gives 2.5
        // ms either way.
        const double ms = double(elapsed >= 0 ? elapsed : timer.nsecsElapsed()) / 1e6;
        if (best < 0 || ms < best)
            best = ms;
    }
    // runChild splits this line at spaces and wants exactly five fields, so a change here needs
    // the same change there. The peak covers all rounds.
    std::printf("RESULT %s %.1f %ld %lld\n", qPrintable(o.phase), best, peakRssKb(), count);
    return 0;
}

// ok stays false unless a RESULT line was read and the child ended with exit code 0.
struct Result
{
    double ms = 0;
    long peakKb = 0;
    qint64 count = 0;
    bool ok = false;
};

// Starts this program again with --phase, which sends the child's main straight to runPhase and so
// starts no further children.
Result runChild(const Options &o, const QString &phase)
{
    QProcess child;
    // Error messages of the child go to the terminal and stay out of the output parsed below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--phase", phase, "--dir", o.dir, "--objects", QString::number(o.objects), "--repeat",
                 QString::number(o.repeat)});
    // -1 lifts the default limit of 30 seconds, which a large document could exceed.
    child.waitForFinished(-1);
    Result r;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        // "RESULT build 812.4 350000 100000" gives 812.4 ms, 350000 kB and 100000 objects. Other
        // lines, such as the empty piece after the last line end, fail this test.
        if (f.size() == 5 && f[0] == "RESULT") {
            r.ms = f[2].toDouble();
            r.peakKb = f[3].toLong();
            r.count = f[4].toLongLong();
            r.ok = child.exitCode() == 0;
        }
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which loads the platform plugin in its constructor.
    // A platform already set in the environment is kept, and the children inherit the result.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    // Arguments are taken in pairs: an unknown option is passed over together with its value, and
    // a last one without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--dir")
            o.dir = args[i + 1];
        else if (args[i] == "--objects")
            o.objects = args[i + 1].toInt();
        else if (args[i] == "--repeat")
            o.repeat = qMax(1, args[i + 1].toInt());
        else if (args[i] == "--phase")
            o.phase = args[i + 1];
    }
    if (!o.phase.isEmpty())
        return runPhase(o);

    QDir().mkpath(o.dir);
    std::printf("design file benchmark: %d objects, best of %d, directory %s\n", o.objects, o.repeat,
                qPrintable(o.dir));
    std::printf("%-10s %12s %14s %14s %10s\n", "phase", "time", "peak RSS", "file size", "objects");
    // The order matters: the save phases write the files that the open and scan phases read.
    const QStringList phases{"build", "teardown", "save-xml", "save-fi", "open-xml", "open-fi", "scan-xml", "scan-fi"};
    for (const QString &phase : phases) {
        const Result r = runChild(o, phase);
        // A failed phase gets its own line and the rest still run.
        if (!r.ok) {
            std::printf("%-10s failed\n", qPrintable(phase));
            continue;
        }
        QString size;
        // The scan phases read the same files, so their size column is left blank rather than
        // repeated.
        if (phase.endsWith("xml") && !phase.startsWith("scan"))
            size = QString::number(QFileInfo(xmlPath(o)).size());
        else if (phase.endsWith("fi") && !phase.startsWith("scan"))
            size = QString::number(QFileInfo(finfPath(o)).size());
        std::printf("%-10s %9.1f ms %11ld kB %14s %10lld\n", qPrintable(phase), r.ms, r.peakKb,
                    qPrintable(size), r.count);
    }
    std::printf("(build and open end when the document is made, before it is freed; teardown is the freeing\n"
                " alone; save phases include building it, so compare their peak memory with build; open\n"
                " phases start from an empty process)\n");
    return 0;
}
