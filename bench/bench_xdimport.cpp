// Adobe XD import on a large generated archive: artboards full of shapes,
// texts and groups whose fills use the library's colours.
//
//   bench_xdimport [artboards (20)] [nodes per artboard (2000)] [colours (200)]
//
// Prints the floor (reading every entry and parsing its JSON with
// QJsonDocument alone), the whole import, their ratio and the peak resident
// memory, then the import again with ten times the colours: linking fills to
// theme colours must not grow with colours x fills.

#include "design/import/xd/AdobeXdArchive.h"
#include "design/import/xd/AdobeXdImporter.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtGui/private/qzipwriter_p.h>

#include <sys/resource.h>
#include <time.h>

namespace {

// The kind fills eight hex digits and n twelve decimal ones, so uuidText(0xa0000000, 3) is
// a0000000-0000-4000-8000-000000000003. The first digit keeps artboards (a), nodes (b) and library
// colours (c) apart.
QString uuidText(quint32 kind, int n)
{
    return QStringLiteral("%1-0000-4000-8000-%2")
        .arg(kind, 8, 16, QLatin1Char('0'))
        .arg(n, 12, 10, QLatin1Char('0'));
}

// Red and green together hold n, so colours differ for any two n below 65536. For n = 300 the
// result is r 44, g 1, b 52 (2100 % 256).
QJsonObject rgb(int n)
{
    return QJsonObject{{"mode", "RGB"},
                       {"value", QJsonObject{{"r", n % 256}, {"g", (n / 256) % 256}, {"b", (n * 7) % 256}}}};
}

QJsonObject transform(double x, double y)
{
    return QJsonObject{{"a", 1}, {"b", 0}, {"c", 0}, {"d", 1}, {"tx", x}, {"ty", y}};
}

// The fill takes a library colour, and the stroke the next one. For the last library index the
// stroke falls just past the library and matches no element.
QJsonObject fillStyle(int colour)
{
    return QJsonObject{{"fill", QJsonObject{{"type", "solid"}, {"color", rgb(colour)}}},
                       {"stroke", QJsonObject{{"type", "solid"}, {"color", rgb(colour + 1)}, {"width", 1}}}};
}

// kind selects the type by its remainder, while n is the serial number that gives id, place and
// colour. colours must be at least 1, as it is a divisor.
QJsonObject node(quint32 kind, int n, int colours)
{
    const QString id = uuidText(0xb0000000u + kind % 5, n);
    // Nodes lie on a grid of 40 columns, 12 units apart. The division by 40 is meant to drop the
    // fraction: n = 85 gives column 5, row 2, so x 60 and y 24.
    const double x = (n % 40) * 12.0;
    const double y = (n / 40) * 12.0;
    switch (kind % 5) {
    case 0:
        return QJsonObject{{"type", "shape"}, {"id", id}, {"name", "Rect"}, {"style", fillStyle(n % colours)},
                           {"shape", QJsonObject{{"type", "rect"}, {"x", 0}, {"y", 0}, {"width", 10}, {"height", 8},
                                                 {"r", QJsonArray{2, 2, 2, 2}}}},
                           {"transform", transform(x, y)}};
    case 1:
        return QJsonObject{{"type", "shape"}, {"id", id}, {"name", "Path"}, {"style", fillStyle(n % colours)},
                           {"shape", QJsonObject{{"type", "path"}, {"path", "M 0 0 L 10 0 C 12 2 12 6 10 8 L 0 8 Z"}}},
                           {"transform", transform(x, y)}};
    case 2: {
        QJsonArray lines;
        // Each line is itself an array of runs, hence the nested array. The run from 0 to 5 covers
        // the five letters of Label and has to change along with the raw text.
        lines.append(QJsonArray{QJsonObject{{"x", 0}, {"y", 12}, {"from", 0}, {"to", 5}}});
        return QJsonObject{
            {"type", "text"}, {"id", id}, {"name", "Label"},
            {"style", QJsonObject{{"fill", QJsonObject{{"type", "solid"}, {"color", rgb(n % colours)}}},
                                  {"font", QJsonObject{{"family", "DejaVu Sans"}, {"size", 12}, {"style", "Regular"}}}}},
            {"text", QJsonObject{{"rawText", "Label"}, {"frame", QJsonObject{{"type", "positioned"}}},
                                 {"paragraphs", QJsonArray{QJsonObject{{"lines", lines}}}}}},
            {"transform", transform(x, y)}};
    }
    case 3:
        return QJsonObject{{"type", "shape"}, {"id", id}, {"name", "Dot"}, {"style", fillStyle(n % colours)},
                           {"shape", QJsonObject{{"type", "circle"}, {"cx", 4}, {"cy", 4}, {"r", 4}}},
                           {"transform", transform(x, y)}};
    default:
        // Children of kinds 0 and 3 are leaves, so the recursion stops after one level. Their
        // offsets keep ids unique while the archive has no more than 1000000 top-level nodes. Each
        // group adds two shapes: 2000 nodes hold 400 groups and so 2800 nodes in total.
        return QJsonObject{{"type", "group"}, {"id", id}, {"name", "Group"}, {"transform", transform(x, y)},
                           {"meta", QJsonObject{{"ux", QJsonObject{{"contentStackType", "vertical"}}}}},
                           {"group", QJsonObject{{"children", QJsonArray{node(0, n + 1000000, colours),
                                                                         node(3, n + 2000000, colours)}}}}};
    }
}

QString writeArchive(const QTemporaryDir &dir, int artboards, int nodes, int colours)
{
    // The colour count in the name keeps the two archives main writes in one folder from
    // overwriting each other.
    const QString path = dir.filePath(QStringLiteral("bench-%1.xd").arg(colours));
    QZipWriter zip(path);
    zip.setCompressionPolicy(QZipWriter::AlwaysCompress);

    QJsonArray elements;
    // Elements are built by the same rgb() as the fills, so the fill of a node with n % colours =
    // c equals element c exactly.
    for (int c = 0; c < colours; ++c) {
        elements.append(QJsonObject{
            {"type", "application/vnd.adobe.element.color+dcx"},
            {"id", uuidText(0xc0000000, c)},
            {"name", QStringLiteral("Colour %1").arg(c)},
            {"representations",
             QJsonArray{QJsonObject{{"type", "application/vnd.adobe.xdcolor+json"}, {"content", rgb(c)}}}}});
    }
    // Keyed by the id that each artwork entry repeats as its ref; the two must be built alike or
    // the artboard loses its name and bounds.
    QJsonObject boards;
    for (int a = 0; a < artboards; ++a)
        boards.insert(uuidText(0xa0000000, a),
                      QJsonObject{{"name", QStringLiteral("Board %1").arg(a)}, {"width", 480}, {"height", 800},
                                  {"x", a * 500}, {"y", 0}});
    const QJsonObject library{
        {"resources", QJsonObject{{"meta", QJsonObject{{"ux", QJsonObject{{"documentLibrary",
                                                                            QJsonObject{{"elements", elements}}}}}}}}},
        {"artboards", boards}};
    zip.addFile(QStringLiteral("resources/graphics/graphicContent.agc"), QJsonDocument(library).toJson());

    for (int a = 0; a < artboards; ++a) {
        QJsonArray children;
        for (int n = 0; n < nodes; ++n) {
            // Runs on across artboards so that node ids stay unique in the archive: with 2000
            // nodes, board 1 starts at 2000. The type still follows n, so every board has the same
            // mix.
            const int serial = a * nodes + n;
            children.append(node(n, serial, colours));
        }
        const QJsonObject artboard{{"type", "artboard"},
                                   {"artboard", QJsonObject{{"ref", uuidText(0xa0000000, a)}, {"children", children}}}};
        zip.addFile(QStringLiteral("artwork/artboard-%1/graphics/graphicContent.agc").arg(a),
                    QJsonDocument(QJsonObject{{"children", QJsonArray{artboard}}}).toJson());
    }
    // Writes the zip directory at the end of the file; without it the archive could not be read
    // back.
    zip.close();
    return path;
}

// Processor time of this process: steadier than wall time on a busy machine.
double cpuMilliseconds()
{
    // This clock adds up the time of all threads of the process. Only differences between two
    // readings are used.
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Linux reports this in KiB. It is a high-water mark that never falls, so the peak printed after
// the import also covers building the archives and the floor runs.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Returns wall time and hands back processor time through cpu. Opening the file and the archive is
// part of both.
double floorMilliseconds(const QString &path, qint64 &objects, double &cpu)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuMilliseconds();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    AdobeXdArchive archive;
    archive.open(&file, 1 << 20);
    // Reset here because main passes the same variable in every run.
    objects = 0;
    for (const AdobeXdArchive::Entry &entry : archive.entries()) {
        QByteArray data;
        // Every entry is unpacked, but only .agc entries are parsed. The sum counts top-level
        // keys, which makes use of each parsed document.
        if (archive.read(entry, qint64(1) << 30, data) && entry.filePath.endsWith(QLatin1String(".agc")))
            objects += QJsonDocument::fromJson(data).object().size();
    }
    cpu = cpuMilliseconds() - cpuStart;
    return timer.nsecsElapsed() / 1e6;
}

// The import alone; freeing the tree afterwards is timed apart.
double importMilliseconds(const QString &path, int &objects, double &freeing, double &cpu)
{
    // Created before the clock starts, so building the empty tree is not measured.
    auto *tree = new StyleObjectTreeMeta;
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuMilliseconds();
    {
        // The block destroys the importer before the clocks are read, so its own clean-up counts
        // as part of the import.
        AdobeXdImporter importer;
        const bool ok = importer.import(tree, path);
        // -1 marks a failed import, which the exit code in main depends on.
        objects = ok ? tree->objectCount() : -1;
    }
    const double elapsed = timer.nsecsElapsed() / 1e6;
    cpu = cpuMilliseconds() - cpuStart;
    timer.restart();
    delete tree;
    freeing = timer.nsecsElapsed() / 1e6;
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Arguments go by position, so setting the colours means giving the first two as well. Text
    // that is no number becomes 0, which node() can't take for colours.
    const int artboards = args.size() > 1 ? args.at(1).toInt() : 20;
    const int nodes = args.size() > 2 ? args.at(2).toInt() : 2000;
    const int colours = args.size() > 3 ? args.at(3).toInt() : 200;
    QTextStream out(stdout);

    QTemporaryDir dir;
    // Any non-empty XD_BENCH_KEEP leaves the archives on disk for a closer look.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("XD_BENCH_KEEP"));
    if (!dir.autoRemove()) out << "kept in " << dir.path() << "\n";
    const QString path = writeArchive(dir, artboards, nodes, colours);
    // Both archives are written before any timing starts. They have the same number of nodes and
    // differ in library size and in how many distinct fills occur.
    const QString manyColours = writeArchive(dir, artboards, nodes, colours * 10);
    out << "archive: " << artboards << " artboards x " << nodes << " nodes, " << colours << " colours, "
        << QFile(path).size() / 1024 << " KiB\n";

    // Best of three runs each, so the first run's page faults and a busy
    // machine weigh less.
    constexpr int Runs = 3;
    qint64 parsed = 0;
    // The huge start value makes the first run win every qMin. Wall and processor minima are kept
    // separately and may come from different runs.
    double floorCpu = 1e100, floor = 1e100;
    for (int i = 0; i < Runs; ++i) {
        double cpu = 0;
        floor = qMin(floor, floorMilliseconds(path, parsed, cpu));
        floorCpu = qMin(floorCpu, cpu);
    }
    out << "floor (unzip + QJsonDocument): " << floor << " ms wall, " << floorCpu << " ms cpu, peak "
        << peakKilobytes() / 1024 << " MiB\n";

    int objects = 0;
    double freeing = 1e100, importCpu = 1e100, import = 1e100;
    for (int i = 0; i < Runs; ++i) {
        double cpu = 0, freed = 0;
        import = qMin(import, importMilliseconds(path, objects, freed, cpu));
        // cpu and freed are filled by the call above, so these lines must follow it.
        importCpu = qMin(importCpu, cpu);
        freeing = qMin(freeing, freed);
    }
    out << "import: " << import << " ms wall, " << importCpu << " ms cpu, " << objects << " objects, peak "
        << peakKilobytes() / 1024 << " MiB\n";
    out << "freeing the tree afterwards: " << freeing << " ms\n";
    // Compares processor times, which other load disturbs less: 700 ms over a floor of 400 ms
    // gives 1.75.
    out << "ratio import / floor (cpu): " << importCpu / floorCpu << " (goal: at most 2)\n";

    int objectsMany = 0;
    double manyCpu = 1e100;
    for (int i = 0; i < Runs; ++i) {
        double cpu = 0, freed = 0;
        // The returned wall time is dropped on purpose; only processor time enters the comparison.
        importMilliseconds(manyColours, objectsMany, freed, cpu);
        manyCpu = qMin(manyCpu, cpu);
    }
    // A ratio near 1 means the tenfold library costs little; one that nears 10 would show work
    // growing with colours x fills.
    out << "import with " << colours * 10 << " colours: " << manyCpu << " ms cpu, " << objectsMany
        << " objects (ratio to " << colours << " colours: " << manyCpu / importCpu << ")\n";
    // Success means that the last import of each archive produced objects. Missing the goal for
    // the ratio does not change the exit code.
    return objects > 0 && objectsMany > 0 ? 0 : 1;
}
