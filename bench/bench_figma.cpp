// Figma canvas decoding on a large generated canvas and on the real sample.
//
//   bench_figma [--nodes N] [--sample FILE] [--node-script FILE]
//       times unzip, decompression, Kiwi decoding, the JSON dump and the node
//       tree build, each with its peak memory, then runs the whole decode of
//       the generated canvas as a process of its own against the Node script
//       that decodes the same canvas with kiwi-schema.
//   bench_figma --decode-canvas FILE [THREADS]
//       one whole decode of a canvas container (the process compared above).
//   bench_figma --write-canvas FILE [--nodes N]
//       writes the generated canvas container, for other tools.
//   bench_figma --all-kinds [--nodes N] [--write FILE]
//       only the import of a generated file holding every node kind the
//       importer converts (shapes, vectors, text runs, paints, images),
//       phase by phase, against the decode of the same file alone; with
//       --write, only writes the file.
//   bench_figma --instances [--count N] [--write FILE]
//       the import of a generated file shaped like real design systems:
//       variant sets of 12 states whose masters hold instances nested three
//       deep, and N instances (default 2000) of them on pages, about 500
//       objects each once expanded; with --write, only writes the file.
//   bench_figma --instances --drag [--count N] [--steps S] [--component C]
//       the same file imported into a document; each component opened for
//       editing as the canvas opens it, and the first shape of its linked
//       instance moved S steps (default 8) in one command, as a move-drag
//       does: per component the first step, the median of the others, the
//       instances synchronisation looked at and the objects changed per step,
//       the command's end and its undo; with --component, that one only.
//
// Never run by CTest; figures go to standard output.

#include "design/import/figma/FigmaImporter.h"
#include "design/import/figma/KiwiByteReader.h"
#include "design/import/figma/KiwiSchema.h"
#include "design/document/IDocumentHistory.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleComponentSync.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGui/private/qzipreader_p.h>
#include <QtGui/private/qzipwriter_p.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>
#include <spawn.h>
#include <zlib.h>

#include "common/VHTest.h"
#include "tests/design/import/figma/FigmaInstanceHeavy.h"
#include "tests/design/model/ChangeCounter.h"
#include "tests/design/import/figma/FigmaNodeFixture.h"
#include "tests/design/import/figma/FigmaNodeFixtures.h"

namespace {

// ---- memory -----------------------------------------------------------------

qint64 statusKb(const char *key)
{
    // Each line of this Linux file holds a key, blanks, a number and a unit, so with the key
    // "VmRSS:" a line "VmRSS:   5120 kB" gives 5120. The key must carry its colon, because the
    // match is a plain prefix test and the number is cut out right behind it. Returns -1 when the
    // file cannot be opened or no line starts with the key.
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray needle(key);
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(needle))
            return line.mid(needle.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resets the peak resident size so that each phase reports its own peak.
void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

struct Phase
{
    // Wall-clock time, so work spread over several threads is not added up per thread.
    double ms = 0;
    qint64 peakKb = 0;   // peak resident size during the phase, above its start
};

// Runs the work once on the calling thread. The resident size is read first and the peak mark
// reset just before the work, so the difference is growth caused by the work: 200 MiB resident at
// the start and a mark of 260 MiB give 60 MiB. Memory the work frees again before returning still
// counts.
Phase measure(const std::function<void()> &work)
{
    const qint64 before = statusKb("VmRSS:");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    work();
    Phase phase;
    // The clock is read before the status file is opened again, so that read is not charged to the
    // phase. Objects local to the work are already destroyed here, which puts their release inside
    // the time.
    phase.ms = double(timer.nsecsElapsed()) / 1e6;
    phase.peakKb = statusKb("VmHWM:") - before;
    return phase;
}

void printPhase(const char *name, const Phase &phase)
{
    std::printf("  %-22s %10.1f ms   peak +%8.1f MiB\n", name, phase.ms, double(phase.peakKb) / 1024);
}

// ---- a generated canvas ------------------------------------------------------

class Writer
{
public:
    // These methods append bare Kiwi values to data, without any tag. The caller has to emit field
    // ids, array counts and closing zeros itself, in the order the schema calls for; one value too
    // many or too few shifts everything after it.
    void byte(quint8 v) { data.append(char(v)); }
    void varUint(quint32 v)
    {
        // Seven bits per byte, lowest group first, with the high bit set on each byte that has a
        // successor: 300 becomes AC 02. The do-while makes zero come out as one byte 00 instead of
        // nothing.
        do {
            quint8 b = v & 0x7f;
            v >>= 7;
            data.append(char(v ? (b | 0x80) : b));
        } while (v);
    }
    // Zigzag form, which keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3. The
    // schema's negative type codes rely on it, so -5 is written as 9 and the type code 8 as 16.
    void varInt(qint32 v) { varUint(quint32((v << 1) ^ (v >> 31))); }
    void string(const QByteArray &s)
    {
        // The terminating zero is the only end mark, so the text must not contain a zero byte
        // itself.
        data.append(s);
        data.append('\0');
    }
    void floatValue(float value)
    {
        // Kiwi's float layout rotates the bits so that the exponent lands in the lowest byte, the
        // sign in bit 8 and the mantissa above: 1.0 is sent as 7F 00 00 00 and -1.0 as 7F 01 00
        // 00. A zero exponent is sent as the single byte 00, so 0.0 takes one byte, and -0.0 and
        // denormals turn into 0.0 as well.
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        bits = (bits >> 23) | (bits << 9);
        if ((bits & 0xff) == 0) {
            data.append('\0');
            return;
        }
        for (int i = 0; i < 4; ++i)
            data.append(char(bits >> (8 * i)));
    }
    QByteArray data;
};

// Definitions, in order (the index is the type code):
//  0 enum NodeType, 1 enum BlendMode, 2 struct GUID, 3 struct Color, 4 struct Vector,
//  5 struct Matrix, 6 message ParentIndex, 7 message Paint, 8 message NodeChange,
//  9 message Blob, 10 message Message
QByteArray benchSchema()
{
    // A type of zero or more is an index into the definition list, a negative one a built-in Kiwi
    // type. The value is the number behind a name in an enum and the field id in a message. Kind
    // is 0 for an enum, 1 for a struct and 2 for a message.
    struct F { const char *name; qint32 type; bool array; quint32 value; };
    struct D { const char *name; quint8 kind; QList<F> fields; };
    // Moving or inserting a definition renumbers those behind it, and the field types that refer
    // to them must follow. The ids here are also repeated as literals in benchMessage, so a
    // changed id has to be changed there too, or the message no longer matches its schema.
    const QList<D> definitions = {
        {"NodeType", 0, {{"NONE", 0, false, 0}, {"DOCUMENT", 0, false, 1}, {"CANVAS", 0, false, 2},
                         {"FRAME", 0, false, 4}, {"VECTOR", 0, false, 6}, {"ELLIPSE", 0, false, 9},
                         {"ROUNDED_RECTANGLE", 0, false, 12}, {"TEXT", 0, false, 13}}},
        {"BlendMode", 0, {{"PASS_THROUGH", 0, false, 0}, {"NORMAL", 0, false, 1}, {"MULTIPLY", 0, false, 3}}},
        {"GUID", 1, {{"sessionID", -4, false, 1}, {"localID", -4, false, 2}}},
        {"Color", 1, {{"r", -5, false, 1}, {"g", -5, false, 2}, {"b", -5, false, 3}, {"a", -5, false, 4}}},
        {"Vector", 1, {{"x", -5, false, 1}, {"y", -5, false, 2}}},
        {"Matrix", 1, {{"m00", -5, false, 1}, {"m01", -5, false, 2}, {"m02", -5, false, 3},
                       {"m10", -5, false, 4}, {"m11", -5, false, 5}, {"m12", -5, false, 6}}},
        {"ParentIndex", 2, {{"guid", 2, false, 1}, {"position", -6, false, 2}}},
        {"Paint", 2, {{"type", -4, false, 1}, {"color", 3, false, 2}, {"opacity", -5, false, 3},
                      {"visible", -1, false, 4}, {"blendMode", 1, false, 5}}},
        {"NodeChange", 2, {{"guid", 2, false, 1}, {"parentIndex", 6, false, 2}, {"type", 0, false, 3},
                           {"name", -6, false, 4}, {"visible", -1, false, 5}, {"opacity", -5, false, 6},
                           {"size", 4, false, 7}, {"transform", 5, false, 8}, {"fillPaints", 7, true, 9},
                           {"strokeWeight", -5, false, 10}, {"blendMode", 1, false, 11},
                           {"cornerRadius", -5, false, 12}, {"textData", -6, false, 13},
                           {"vectorBlob", -4, false, 14}, {"version", -7, false, 15}}},
        {"Blob", 2, {{"bytes", -2, true, 1}}},
        {"Message", 2, {{"type", -4, false, 1}, {"nodeChanges", 8, true, 2}, {"blobs", 9, true, 3}}},
    };
    // Binary schema layout: the number of definitions, then for each its name, kind and field
    // count, then for each field its name, zigzag type, array flag and value.
    Writer w;
    w.varUint(quint32(definitions.size()));
    for (const D &d : definitions) {
        w.string(d.name);
        w.byte(d.kind);
        w.varUint(quint32(d.fields.size()));
        for (const F &f : d.fields) {
            w.string(f.name);
            w.varInt(f.type);
            w.byte(f.array ? 1 : 0);
            w.varUint(f.value);
        }
    }
    return w.data;
}

QByteArray benchMessage(int nodeCount, int blobCount, int blobSize)
{
    // Hand-encodes one Message value for benchSchema. A message is a run of pairs of field id and
    // value closed by the id 0, whereas a struct is just its values in order, with neither ids nor
    // a closing zero. The first two numbers are field 1 and its value 1, the next two open the
    // nodeChanges array with its length, which must equal the number of passes of the loop below.
    Writer w;
    w.varUint(1);
    w.varUint(1);
    w.varUint(2);
    w.varUint(quint32(nodeCount));
    // Node 0 is the document, nodes 1 to pages are the pages and the rest is content. With 100000
    // nodes there are 10 pages, so content starts at node 11.
    const int pages = qMax(1, nodeCount / 10000);
    for (int i = 0; i < nodeCount; ++i) {
        // The GUID is a struct, so after the field id come its two numbers bare: session 0 and the
        // node's own index, which makes the index the node's identity when children name their
        // parent.
        w.varUint(1); // guid
        w.varUint(0);
        w.varUint(quint32(i));
        int parent = -1;
        quint32 type = 1;
        if (i > 0 && i <= pages) {
            parent = 0;
            type = 2;
        } else if (i > pages) {
            // Frames of about ten children each, under the pages.
            const bool frame = (i % 10) == 0;
            // A frame hangs under one of the pages, any other node under the nearest lower
            // multiple of ten, which is a frame: node 23 goes into frame 20.
            parent = frame ? 1 + (i % pages) : i - (i % 10);
            // Among the first nodes that multiple of ten can be the document or a page rather than
            // a frame. With 10 pages node 11 would get node 10, itself a page, and is spread over
            // the pages instead, landing under page 2.
            if (parent <= pages && !frame)
                parent = 1 + (i % pages);
            // The numbers are the NodeType values of the schema: 4 a frame, 12 a rounded
            // rectangle, 13 a text, 6 a vector. Node 23 leaves remainder 2 and becomes a vector.
            type = frame ? 4 : (i % 3 == 0 ? 12 : i % 3 == 1 ? 13 : 6);
        }
        // The document has no parent, so for it the field is left out entirely. For the others a
        // nested ParentIndex message follows: its field 1 is the parent's GUID, its field 2 the
        // position text, and the 0 closes this inner message only, not the node.
        if (parent >= 0) {
            w.varUint(2);
            w.varUint(1);
            w.varUint(0);
            w.varUint(quint32(parent));
            w.varUint(2);
            w.string(QByteArray::number(i, 36));
            w.varUint(0);
        }
        w.varUint(3);
        w.varUint(type);
        w.varUint(4);
        w.string("Node " + QByteArray::number(i));
        w.varUint(5);
        w.byte(1);
        w.varUint(6);
        w.floatValue(1.0f);
        w.varUint(7);
        w.floatValue(float(20 + i % 300));
        w.floatValue(float(10 + i % 200));
        w.varUint(8);
        for (float v : {1.0f, 0.0f, float(i % 1000), 0.0f, 1.0f, float(i % 700)})
            w.floatValue(v);
        // The fill array has one element: field id, length 1, then a nested Paint message with its
        // own ids 1 to 5 and its own closing 0. The colour inside is a struct, hence four floats
        // with no ids. Its blue channel varies with the node, so the paints are not all alike.
        w.varUint(9);
        w.varUint(1);
        w.varUint(1);
        w.varUint(1);
        w.varUint(2);
        for (float v : {0.2f, 0.4f, float(i % 255) / 255.0f, 1.0f})
            w.floatValue(v);
        w.varUint(3);
        w.floatValue(1.0f);
        w.varUint(4);
        w.byte(1);
        w.varUint(5);
        w.varUint(1);
        w.varUint(0);
        w.varUint(10);
        w.floatValue(1.5f);
        w.varUint(11);
        w.varUint(1);
        if (type == 12) {
            w.varUint(12);
            w.floatValue(4.0f);
        }
        if (type == 13) {
            w.varUint(13);
            w.string("The quick brown fox jumps over the lazy dog " + QByteArray::number(i));
        }
        // Wrapping by the blob count keeps the index inside the blob array written at the end:
        // with 200 blobs node 413 refers to blob 13. The lower bound of 1 avoids a remainder by
        // zero when no blobs are asked for.
        if (type == 6) {
            w.varUint(14);
            w.varUint(quint32(i % qMax(1, blobCount)));
        }
        w.varUint(15);
        // The schema gives this field a signed 64-bit type, which is read as zigzag, so doubling
        // the index is the encoding of the index itself: node 5 writes 10 and is read back as 5.
        w.varUint(quint32(i) * 2);
        w.varUint(0);
    }
    // Field 3 of the root message, the blob array. Each blob is a message whose single field is a
    // byte array, so it takes id 1, the length, the raw bytes and a closing 0. The last zero after
    // the loop closes the root message.
    w.varUint(3);
    w.varUint(quint32(blobCount));
    for (int b = 0; b < blobCount; ++b) {
        w.varUint(1);
        w.varUint(quint32(blobSize));
        // The pattern repeats every 256 bytes and is shifted by the blob number, so blobs differ
        // from one another while each of them compresses very well.
        for (int j = 0; j < blobSize; ++j)
            w.byte(quint8((j * 7 + b) & 0xff));
        w.varUint(0);
    }
    w.varUint(0);
    return w.data;
}

QByteArray deflateRaw(const QByteArray &data)
{
    // Clearing the structure leaves the allocator hooks null, which tells zlib to use its
    // defaults. The negative window size asks for a raw deflate stream with no zlib header or
    // checksum; splitChunks passes the same -15 when inflating, and the two must agree.
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is asked after the initialisation because its answer depends on the settings
    // chosen there. A buffer of that size lets a single call with Z_FINISH compress the whole
    // input; the array is then cut to the bytes really produced.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray le32(quint32 v)
{
    // Written by shifts, so the byte order does not depend on the machine: 70 becomes 46 00 00 00.
    QByteArray out(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        out[i] = char(v >> (8 * i));
    return out;
}

QByteArray container(const QByteArray &schemaChunk, const QByteArray &messageChunk)
{
    // Eight bytes of mark and four of number put the schema length at offset 12 and the schema
    // itself at 16. The message length follows directly at 16 plus the schema length, and the
    // message four bytes later. splitChunks reads these very offsets.
    return QByteArray("fig-kiwi") + le32(70) + le32(quint32(schemaChunk.size())) + schemaChunk
        + le32(quint32(messageChunk.size())) + messageChunk;
}

// ---- phases -------------------------------------------------------------------

bool splitChunks(const QByteArray &canvas, QByteArray &schema, QByteArray &message)
{
    // This test comes first so that the fixed read of the schema length at offset 12 stays inside
    // the data.
    if (canvas.size() <= 24)
        return false;
    auto u32 = [&canvas](qint64 pos) {
        const auto *p = reinterpret_cast<const uchar *>(canvas.constData()) + pos;
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    };
    auto chunk = [&canvas, &u32](qint64 pos, qint64 length, QByteArray &out) {
        // The first four bytes, read little-endian, are compared with the magic number of a zstd
        // frame; anything else is taken for raw deflate, which is what deflateRaw makes for the
        // generated canvas. The length test keeps a chunk of under four bytes from being probed.
        if (length >= 4 && u32(pos) == 0xFD2FB528u)
            return zstdDecompressRange(canvas, pos, length, out);
        return inflateRange(canvas, pos, length, out, -15);
    };
    // Through the signed cast a length of 2 GiB or more turns negative and is refused below. Kept
    // in 64 bits, the sum with 20 cannot overflow, and it proves that the four bytes of the
    // message length, right after the schema, lie inside the data.
    const qint64 l1 = qint32(u32(12));
    if (l1 < 0 || 20 + l1 > canvas.size() || !chunk(16, l1, schema))
        return false;
    const qint64 l2 = qint32(u32(16 + l1));
    return chunk(20 + l1, l2, message);
}

void runPhases(const QString &label, const QString &archive)
{
    std::printf("%s (%s, %.1f KiB)\n", qPrintable(label), qPrintable(QFileInfo(archive).fileName()),
                double(QFileInfo(archive).size()) / 1024);
    // These outlive the single phases because each phase works on what an earlier one left here. A
    // failed phase does not stop the run: its result stays empty or partial and the later figures
    // are still printed.
    QByteArray canvas, schemaBytes, messageBytes;
    KiwiSchema schema;
    QJsonValue value;
    QByteArray json;
    printPhase("unzip", measure([&] {
                   QZipReader zip(archive);
                   canvas = zip.fileData(QStringLiteral("canvas.fig"));
               }));
    printPhase("decompress", measure([&] { splitChunks(canvas, schemaBytes, messageBytes); }));
    std::printf("  %-22s %10.1f KiB (schema %.1f KiB)\n", "decompressed message",
                double(messageBytes.size()) / 1024, double(schemaBytes.size()) / 1024);
    bool decoded = false;
    const Phase decode = measure([&] {
        // The readers work on the bytes in place, so both arrays must stay alive and unchanged
        // while they are in use. The schema has to be parsed before the root can be decoded, and
        // the short-circuit skips the decode when parsing fails.
        KiwiByteReader schemaReader(schemaBytes.constData(), schemaBytes.size());
        KiwiByteReader reader(messageBytes.constData(), messageBytes.size());
        decoded = schema.parse(schemaReader) && schema.decodeRoot(reader, QStringLiteral("Message"), value);
    });
    printPhase(decoded ? "decode (Kiwi -> JSON)" : "decode FAILED", decode);
    // The peak is in KiB and the message in bytes, hence the factor 1024: a peak of 10240 KiB for
    // a message of 1 MiB prints 10.0. The lower bound of 1 avoids dividing by zero when
    // decompression gave nothing.
    std::printf("  %-22s %10.1f x decompressed message\n", "decode peak",
                double(decode.peakKb) * 1024 / double(qMax<qsizetype>(1, messageBytes.size())));
    KiwiDocument document;
    bool compact = false;
    const Phase compactDecode = measure([&] {
        // Uses the schema parsed in the phase before, so this phase must come after it, and its
        // time holds no schema parsing while the JSON decode's does.
        compact = schema.decodeDocument(messageBytes, QStringLiteral("Message"), document);
    });
    printPhase(compact ? "decode (Kiwi -> compact)" : "compact decode FAILED", compactDecode);
    std::printf("  %-22s %10.2f x decompressed message (%.1f MiB of slots)\n", "compact canvas",
                double(document.footprint() + document.bufferSize()) / double(qMax<qsizetype>(1, messageBytes.size())),
                double(document.footprint()) / 1048576);
    printPhase("JSON dump", measure([&] { json = QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented); }));
    std::printf("  %-22s %10.1f MiB\n", "JSON text", double(json.size()) / 1048576);
    // The JSON text, the JSON value and the raw canvas are dropped here, so that they are no
    // longer held while the tree is built and measured.
    json.clear();
    schemaBytes.clear();
    canvas.clear();
    value = QJsonValue();
    bool built = false;
    // From the compact canvas, as the import of a file builds it.
    printPhase("node tree", measure([&] {
                   StyleObjectTreeMeta tree;
                   FigmaImporter importer(0, false, false, nullptr);
                   // importCanvas is given its document by move, so it gets a copy and the outer
                   // one stays filled until it is cleared below. Making the copy is part of the
                   // measured phase.
                   KiwiDocument shared = document;
                   built = importer.importCanvas(&tree, std::move(shared));
               }));
    if (!built)
        std::printf("  node tree build FAILED\n");
    // The whole import decodes the file again for itself; letting go of this document first keeps
    // the two from being held side by side.
    document.clear();
    bool imported = false;
    printPhase("whole import (file)", measure([&] {
                   StyleObjectTreeMeta tree;
                   FigmaImporter importer(0, false, false, nullptr);
                   imported = importer.import(&tree, archive);
               }));
    if (!imported)
        std::printf("  whole import FAILED\n");
    std::printf("  %-22s %10.1f MiB\n", "process peak", double(statusKb("VmHWM:")) / 1024);
}

// What one child process cost. The time spans from the spawn to its end, start-up included, and
// the memory figure is in KiB, as Linux reports it. The status stays -1 when the child could not
// be started or did not exit normally, for instance when a signal ended it.
struct ProcessRun
{
    double ms = 0;
    qint64 maxRssKb = 0;
    int status = -1;
};

// Spawned without copying this process's memory, so that the child's peak
// resident size is its own; its output is discarded.
ProcessRun runProcess(const QStringList &command)
{
    // The argument vector holds bare pointers into these arrays, so they are filled completely
    // first and must live until the spawn has returned. The command must not be empty, since its
    // first part is the program, looked up on the PATH when it has no slash.
    QList<QByteArray> storage;
    QList<char *> argv;
    for (const QString &part : command)
        storage.append(part.toLocal8Bit());
    for (QByteArray &part : storage)
        argv.append(part.data());
    // The spawn call finds the end of the arguments by this null pointer.
    argv.append(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The redirection takes place in the child only and covers descriptor 1; error messages of the
    // child still appear on this process's standard error.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = -1;
    ProcessRun run;
    if (posix_spawnp(&pid, argv.first(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        struct rusage usage;
        // wait4 reports the usage of just this child. The usage summed over all children would
        // give the largest peak of any child so far, and a heavy earlier run would hide a lighter
        // later one.
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ms = double(timer.nsecsElapsed()) / 1e6;
            run.maxRssKb = usage.ru_maxrss;
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// The compact decode the import uses, alone.
int decodeCanvasCompact(const QString &file)
{
    // The result is the exit code of the child process: 2 when the file cannot be opened, 1 when
    // splitting or decoding fails, 0 on success. The parent shows it beside the timings.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return 2;
    QByteArray schemaBytes, messageBytes;
    if (!splitChunks(in.readAll(), schemaBytes, messageBytes))
        return 1;
    KiwiSchema schema;
    KiwiByteReader schemaReader(schemaBytes.constData(), schemaBytes.size());
    KiwiDocument document;
    if (!schema.parse(schemaReader) || !schema.decodeDocument(messageBytes, QStringLiteral("Message"), document))
        return 1;
    // The member pointer is null when the root has no such field, and the count then prints as 0.
    const KiwiDocument::Slot *nodes = document.member(document.root(), QLatin1String("nodeChanges"));
    std::printf("%u nodes\n", nodes ? nodes->range.count : 0u);
    return 0;
}

int decodeCanvasFile(const QString &file, int threads)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return 2;
    // Same exit codes as the compact variant, but the result is a full JSON value, decoded by the
    // importer under limits that carry the thread count. The limits must be set before the decode,
    // which is what they govern.
    FigmaImporter importer(0, false, false, nullptr);
    FigmaImportLimits limits;
    limits.decodeThreads = threads;
    importer.setLimits(limits);
    QJsonValue value;
    if (!importer.decodeCanvas(in.readAll(), file, value))
        return 1;
    std::printf("%lld nodes\n",
                static_cast<long long>(value.toObject().value(QStringLiteral("nodeChanges")).toArray().size()));
    return 0;
}

// ---- every node kind ------------------------------------------------------------

// A file of pages holding frames of ten children each, the children cycling
// through every kind the importer converts, with solid, gradient and image
// paints, strokes, vector networks, command blobs and styled text runs.
bool writeAllKinds(const QString &archive, int nodeCount)
{
    using namespace FigmaNodes;
    const int pages = qMax(1, nodeCount / 10000);
    const int imageCount = 20;
    QList<QPair<QString, QByteArray>> images;
    QList<QJsonArray> hashes;
    // The four hash numbers, written as two hex digits each, form the name under which the picture
    // is stored, and the paints carry the same numbers: for k = 0 the hash 1, 171, 255, 0 gives
    // "01abff00". Both are built from one array so that they cannot drift apart.
    for (int k = 0; k < imageCount; ++k) {
        const QJsonArray hash{k + 1, 171, 255, k};
        QString key;
        for (const QJsonValue &v : hash)
            key += QString::asprintf("%02x", v.toInt());
        hashes.append(hash);
        images.append({key, pngBytes(QColor::fromHsv(k * 17, 200, 200))});
    }
    QList<QByteArray> blobs;
    for (int b = 0; b < 100; ++b) {
        // A closed curved outline of n vertices in one region, and its commands.
        const int n = 4 + b % 28;
        // The vertices lie on a circle of radius 50 around (50, 50), so the outline fills the 100
        // by 100 square that the vector nodes state as their normalized size.
        QList<QPointF> vertices;
        QList<Segment> segments;
        QList<quint32> loop;
        for (int v = 0; v < n; ++v) {
            const double a = 2 * M_PI * v / n;
            vertices.append(QPointF(50 + 50 * std::cos(a), 50 + 50 * std::sin(a)));
            // The remainder closes the ring: with n = 4 the last segment runs from vertex 3 back
            // to vertex 0.
            segments.append(Segment{quint32(v), quint32((v + 1) % n), float(v % 3), 1, -1, float(v % 2)});
            loop.append(quint32(v));
        }
        // Each pass appends two blobs, the network first and the commands second, so networks sit
        // at even and commands at odd indices. The vector nodes rely on this with 2 * (i % 100)
        // and 2 * (i % 100) + 1, and the 100 there is the number of passes here.
        blobs.append(networkBlob(vertices, segments, {{loop}}));
        BlobWriter commands;
        commands.byte(1).f32(0).f32(0);
        for (int v = 1; v < n; ++v)
            commands.byte(4).f32(v).f32(0).f32(v).f32(10).f32(v * 2).f32(v % 7);
        commands.byte(0);
        blobs.append(commands.data);
    }
    const QJsonObject stops{{QStringLiteral("color"), color(1, 0, 0)}, {QStringLiteral("position"), 0}};
    const QJsonArray stopList{stops, QJsonObject{{QStringLiteral("color"), color(0, 0, 1)},
                                                 {QStringLiteral("position"), 1}}};
    const QJsonArray strokes{solid(color(0, 0, 0))};
    // Nodes are appended in the order of their index and each parent has a lower index than its
    // child, so a parent comes before its children in the file. The parent -1 marks the root.
    QJsonArray nodes{node(0, "DOCUMENT", QStringLiteral("Document"), -1, QString())};
    for (int p = 1; p <= pages; ++p)
        nodes.append(node(p, "CANVAS", QStringLiteral("Page %1").arg(p), 0, QString::number(p, 36)));
    // The order is tied to the second switch below, which picks the extra fields by the same i %
    // 9. VECTOR stands here twice because one entry gets a vector network and the other only
    // stroke commands.
    static const char *const Kinds[] = {"ROUNDED_RECTANGLE", "ELLIPSE", "LINE", "STAR", "REGULAR_POLYGON",
                                        "VECTOR", "VECTOR", "BOOLEAN_OPERATION", "TEXT"};
    for (int i = pages + 1; i < nodeCount; ++i) {
        // Besides each tenth node, the nodes just behind the pages are frames too. Otherwise their
        // parent by the rule i - i % 10 could be the document or a page: with one page nodes 2 to
        // 10 are frames, and node 11 is the first to go into frame 10.
        const bool frame = (i % 10) == 0 || i < pages + 10;
        const int parent = frame ? 1 + i % pages : i - i % 10;
        const char *type = frame ? "FRAME" : Kinds[i % 9];
        QJsonObject extra{{QStringLiteral("size"), vec(20 + i % 300, 10 + i % 200)},
                          {QStringLiteral("transform"), matrix(1, 0, i % 1000, 0, 1, i % 700)},
                          {QStringLiteral("opacity"), 0.5 + (i % 50) / 100.0},
                          {QStringLiteral("blendMode"), QStringLiteral("NORMAL")},
                          {QStringLiteral("strokePaints"), strokes},
                          {QStringLiteral("strokeWeight"), 1 + i % 3},
                          {QStringLiteral("strokeAlign"), QStringLiteral("INSIDE")}};
        QJsonObject paint;
        // Paints cycle by four and kinds by nine. The two numbers share no factor, so over 36
        // successive indices each kind's index meets each paint.
        switch (i % 4) {
        case 0: paint = solid(color(0.2, 0.4, (i % 255) / 255.0)); break;
        case 1:
            paint = QJsonObject{{QStringLiteral("type"), QStringLiteral("GRADIENT_LINEAR")},
                                {QStringLiteral("stops"), stopList},
                                {QStringLiteral("transform"), matrix(1, 0, 0, 0, 1, 0)}};
            break;
        case 2:
            paint = QJsonObject{{QStringLiteral("type"), QStringLiteral("GRADIENT_RADIAL")},
                                {QStringLiteral("stops"), stopList},
                                {QStringLiteral("transform"), matrix(2, 0, 0, 0, 1, 0)}};
            break;
        default:
            paint = QJsonObject{{QStringLiteral("type"), QStringLiteral("IMAGE")},
                                {QStringLiteral("image"),
                                 QJsonObject{{QStringLiteral("hash"), hashes.at(i % imageCount)},
                                             {QStringLiteral("name"), QStringLiteral("Image %1").arg(i % 3)}}},
                                {QStringLiteral("originalImageWidth"), 64},
                                {QStringLiteral("originalImageHeight"), 64}};
            break;
        }
        extra.insert(QStringLiteral("fillPaints"), QJsonArray{paint});
        if (!frame) {
            switch (i % 9) {
            case 0: extra.insert(QStringLiteral("cornerRadius"), 4); break;
            case 3:
                extra.insert(QStringLiteral("count"), 5);
                extra.insert(QStringLiteral("starInnerScale"), 0.5);
                break;
            case 4: extra.insert(QStringLiteral("count"), 6); break;
            case 5:
                extra.insert(QStringLiteral("vectorData"),
                             QJsonObject{{QStringLiteral("vectorNetworkBlob"), 2 * (i % 100)},
                                         {QStringLiteral("normalizedSize"), vec(100, 100)}});
                break;
            case 6:
                extra.insert(QStringLiteral("vectorData"), QJsonObject{{QStringLiteral("normalizedSize"), vec(100, 100)}});
                extra.insert(QStringLiteral("strokeGeometry"),
                             QJsonArray{QJsonObject{{QStringLiteral("commandsBlob"), 2 * (i % 100) + 1}}});
                break;
            case 7: extra.insert(QStringLiteral("booleanOperation"), QStringLiteral("UNION")); break;
            case 8: {
                const QString characters = QStringLiteral("The quick brown fox %1").arg(i);
                // One style number per character. Characters 4 to 8 are the word "quick" and get
                // style 1, the others 0, so a text splits into three runs. Style 1 must match the
                // styleID of the override entry below.
                QJsonArray ids;
                for (int c = 0; c < characters.size(); ++c)
                    ids.append(c >= 4 && c < 9 ? 1 : 0);
                const QJsonObject run{{QStringLiteral("styleID"), 1},
                                      {QStringLiteral("fontName"),
                                       QJsonObject{{QStringLiteral("family"), QStringLiteral("Inter")},
                                                   {QStringLiteral("style"), QStringLiteral("Semi Bold")}}},
                                      {QStringLiteral("fontSize"), 14},
                                      {QStringLiteral("fillPaints"), QJsonArray{solid(color(1, 0, 0))}}};
                extra.insert(QStringLiteral("fontName"),
                             QJsonObject{{QStringLiteral("family"), QStringLiteral("Inter")},
                                         {QStringLiteral("style"), QStringLiteral("Regular")}});
                extra.insert(QStringLiteral("fontSize"), 12);
                extra.insert(QStringLiteral("lineHeight"),
                             QJsonObject{{QStringLiteral("value"), 150}, {QStringLiteral("units"), QStringLiteral("PERCENT")}});
                extra.insert(QStringLiteral("textData"),
                             QJsonObject{{QStringLiteral("characters"), characters},
                                         {QStringLiteral("characterStyleIDs"), ids},
                                         {QStringLiteral("styleOverrideTable"), QJsonArray{run}}});
                break;
            }
            default: break;
            }
        }
        nodes.append(node(i, type, QStringLiteral("Node %1").arg(i), parent, QString::number(i, 36), extra));
    }
    return writeFig(archive, nodes, blobs, images);
}

// Best of three runs: the machine is shared, and one busy moment should not
// make a phase look slow.
Phase measureBest(const std::function<void()> &work)
{
    // Time and peak are chosen separately and may come from different runs: 120, 100 and 110 ms
    // with peaks of 50, 60 and 55 MiB give 100 ms and 60 MiB. The work is executed three times, so
    // it must be repeatable, and what it leaves in captured variables is the last run's.
    Phase best = measure(work);
    for (int i = 0; i < 2; ++i) {
        const Phase run = measure(work);
        if (run.ms < best.ms)
            best.ms = run.ms;
        best.peakKb = qMax(best.peakKb, run.peakKb);
    }
    return best;
}

void runAllKinds(int nodeCount, const QString &written)
{
    // The directory is removed when this object goes out of scope, so it must live until the last
    // import has read the archive. With an output path given, the file goes there instead and the
    // function ends after writing.
    QTemporaryDir dir;
    const QString archive = written.isEmpty() ? dir.filePath(QStringLiteral("all-kinds.fig")) : written;
    if (!writeAllKinds(archive, nodeCount)) {
        std::printf("writing the all-kinds file FAILED\n");
        return;
    }
    if (!written.isEmpty())
        return;
    std::printf("Generated file of %d nodes of every kind (%s, %.1f KiB)\n", nodeCount,
                qPrintable(QFileInfo(archive).fileName()), double(QFileInfo(archive).size()) / 1024);
    KiwiDocument document;
    bool decoded = false;
    const Phase decode = measureBest([&] {
        FigmaImporter importer(0, false, false, nullptr);
        decoded = importer.readArchive(archive, document);
    });
    printPhase(decoded ? "decode alone" : "decode FAILED", decode);
    std::printf("  (each phase: best time of three runs, largest peak; the tree's release is inside its phase)\n");
    int objects = 0;
    bool built = false;
    const Phase tree = measureBest([&] {
        StyleObjectTreeMeta meta;
        FigmaImporter importer(0, false, false, nullptr);
        // The work runs three times and each import takes its document by move. A fresh copy per
        // run leaves the decoded original intact for the next one.
        KiwiDocument shared = document;
        built = importer.importCanvas(&meta, std::move(shared));
        objects = meta.objectCount();
    });
    printPhase(built ? "node tree (decoded)" : "node tree FAILED", tree);
    document.clear();
    bool imported = false;
    const Phase whole = measureBest([&] {
        StyleObjectTreeMeta meta;
        FigmaImporter importer(0, false, false, nullptr);
        imported = importer.import(&meta, archive);
    });
    printPhase(imported ? "whole import" : "whole import FAILED", whole);
    std::printf("  %-22s %10d\n", "objects made", objects);
    // Both ratios compare with the decode alone, so 3.00 means the import takes three times as
    // long as its decoding part by itself. The lower bounds of 1 prevent a division by zero, and
    // they also make a decode under one millisecond count as one.
    std::printf("  %-22s %10.2f x decode time, %.2f x decode peak\n", "whole import", whole.ms / qMax(1.0, decode.ms),
                double(whole.peakKb) / double(qMax<qint64>(1, decode.peakKb)));
    std::printf("  %-22s %10.1f MiB\n", "process peak", double(statusKb("VmHWM:")) / 1024);
}


// ---- instance-heavy ----------------------------------------------------------------

void runInstanceHeavy(int count, const QString &written)
{
    QTemporaryDir dir;
    const QString archive = written.isEmpty() ? dir.filePath(QStringLiteral("instances.fig")) : written;
    if (!FigmaTest::writeInstanceHeavy(archive, count)) {
        std::printf("writing the instance-heavy file FAILED\n");
        return;
    }
    if (!written.isEmpty())
        return;
    std::printf("Generated instance-heavy file, %d instances on pages (%.1f KiB)\n", count,
                double(QFileInfo(archive).size()) / 1024);
    KiwiDocument document;
    bool decoded = false;
    const Phase decode = measure([&] {
        FigmaImporter importer(0, false, false, nullptr);
        decoded = importer.readArchive(archive, document);
    });
    printPhase(decoded ? "decode alone" : "decode FAILED", decode);
    document.clear();
    int objects = 0;
    bool imported = false;
    double buildMs = 0;
    const Phase whole = measure([&] {
        StyleObjectTreeMeta meta;
        FigmaImporter importer(0, false, false, nullptr);
        // A second clock inside the measured work stops before the tree is destroyed. The phase
        // time includes that destruction; this one is the import by itself and is what the
        // per-object figure uses.
        QElapsedTimer timer;
        timer.start();
        imported = importer.import(&meta, archive);
        buildMs = double(timer.nsecsElapsed()) / 1e6;
        objects = meta.objectCount();
    });
    printPhase(imported ? "whole import" : "whole import FAILED", whole);
    std::printf("  %-22s %10.1f ms (without the tree's release)\n", "import alone", buildMs);
    std::printf("  %-22s %10d\n", "objects made", objects);
    // Milliseconds times 1000 over the object count: 500 ms for 1000000 objects print as 0.50 us.
    // The peak belongs to the whole phase and is turned from KiB into bytes.
    std::printf("  %-22s %10.2f us, %.0f bytes of peak\n", "per object made", buildMs * 1000 / qMax(1, objects),
                double(whole.peakKb) * 1024 / qMax(1, objects));
}


double medianOf(std::vector<double> values)
{
    // Takes its own copy because it sorts. For an even count the upper of the two middle values is
    // returned, so 1, 2, 3, 4 give 3; an empty list gives 0.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Move-drag steps on the first shape of each component's linked instance.
void runInstanceDrag(int count, int steps, int only)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("instances.fig"));
    if (!FigmaTest::writeInstanceHeavy(archive, count)) {
        std::printf("writing the instance-heavy file FAILED\n");
        return;
    }
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    QString error;
    QElapsedTimer timer;
    timer.start();
    if (!document->importFigma(archive, error, nullptr)) {
        std::printf("import FAILED: %s\n", qPrintable(error));
        return;
    }
    IStyleComponentRepository *repository = document->componentRepository();
    StyleObjectTreeMeta *tree = document->tree();
    std::printf("Generated instance-heavy file, %d instances on pages: %d objects, %d components, imported in "
                "%.0f ms\n",
                count, tree->objectCount(), repository->componentCount(), double(timer.nsecsElapsed()) / 1e6);
    // The counter is put in front of the listener already set and keeps that one as its next,
    // which is set again at the end of the function.
    ChangeCounter counter(tree->listener());
    tree->setListener(&counter);
    std::printf("  %-12s %9s %10s %10s %11s %11s %10s %10s\n", "component", "instances", "first ms", "step ms",
                "visits/step", "changes/step", "end ms", "undo ms");
    std::fflush(stdout);
    for (int c = 0; c < repository->componentCount(); ++c) {
        if (only >= 0 && c != only)
            continue;
        StyleComponent *master = StyleComponent::cast(repository->componentAt(c).data());
        const StyleComponentEntry *entry = master ? tree->findComponentEntry(master->componentId()) : nullptr;
        // Read before the component is opened for editing, so the column shows the instances
        // registered at that moment, or 0 when the component has no entry.
        const qsizetype instances = entry ? entry->instances.size() : 0;
        // As the canvas's Start Edit Component does it: one command.
        document->beginCommand(35, repository->componentName(c));
        // The edit is enclosed in a command of its own, finished before the drag's command begins.
        // The timings and the undo below thus concern the drag and not the opening of the
        // component.
        StyleObject *linked = repository->editComponent(c).data();
        document->endCommand(false);
        StyleComponent *component = StyleComponent::cast(linked);
        StyleObject *state = component ? component->activeState() : nullptr;
        // Only the first child of the active state is tried. When a cast fails or there is no
        // child the component is skipped, and at that point no command is open that would have to
        // be ended.
        StyleShape *shape = state && state->childCount() > 0 ? StyleShape::cast(state->childAt(0).data()) : nullptr;
        if (!shape) {
            std::printf("  %-12d no shape to drag\n", c);
            continue;
        }
        std::vector<double> times;
        // The visit counter is shared by the whole process and keeps growing, so only its
        // difference across the drag is used. The change counter is set to zero here instead,
        // after the edit, whose own changes would otherwise be counted in.
        const quint64 visitsBefore = StyleComponentSync::instanceVisits();
        counter.changes = 0;
        document->beginCommand(1, shape->name());
        for (int step = 0; step < steps; ++step) {
            timer.restart();
            // The offset is not zero, so each step really changes the position; after 8 steps the
            // shape stands 24 to the right and 16 further along y. Only this call is timed.
            shape->setPosition(shape->position() + QPointF(3, 2));
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        const double visits = double(StyleComponentSync::instanceVisits() - visitsBefore) / steps;
        const double changes = double(counter.changes) / steps;
        timer.restart();
        document->endCommand(false);
        const double endMs = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        document->history()->undo();
        const double undoMs = double(timer.nsecsElapsed()) / 1e6;
        // The first step is taken out and shown by itself, leaving the median to the others: of 8
        // steps, 7 remain. This needs at least two steps, which the option parsing in main
        // ensures.
        const double first = times.front();
        times.erase(times.begin());
        std::printf("  %-12d %9lld %10.1f %10.1f %11.0f %11.0f %10.1f %10.1f\n", c, qint64(instances), first,
                    medianOf(times), visits, changes, endMs, undoMs);
        std::fflush(stdout);
    }
    // The counter is a local object declared after the document, so it is destroyed first. Without
    // this line the tree would hold a dangling listener while the document is torn down.
    tree->setListener(counter.next());
}

} // namespace

int main(int argc, char **argv)
{
    // Text objects need fonts, hence a GUI application; the decoder process
    // compared with the peer stays a plain one.
    const bool decodeOnly = argc >= 3 && std::strcmp(argv[1], "--decode-canvas") == 0;
    // Has to happen before the application object is built, since the platform plugin is chosen
    // there. A platform already set in the environment is kept.
    if (!decodeOnly && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application(decodeOnly ? new QCoreApplication(argc, argv)
                                                             : new QGuiApplication(argc, argv));
    QCoreApplication &app = *application;
    const QStringList args = app.arguments();
    // Tested before the number is parsed, because "compact" stands where a thread count would and
    // would be turned into 0. A missing count becomes 0 as well.
    if (decodeOnly && args.value(3) == QStringLiteral("compact"))
        return decodeCanvasCompact(args.at(2));
    if (decodeOnly)
        return decodeCanvasFile(args.at(2), args.value(3).toInt());

    int nodes = 100000;
    QString sample = VHTest::realSample(QStringLiteral("shapes-sample.fig"));
    QString script = VHTest::sourceDir() + QStringLiteral("/bench/figma-kiwi-bench.js");
    // Looks at each argument together with the one behind it, so an option standing last without a
    // value is ignored. When an option is repeated, the last one wins.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QStringLiteral("--nodes"))
            nodes = args.at(i + 1).toInt();
        else if (args.at(i) == QStringLiteral("--sample"))
            sample = args.at(i + 1);
        else if (args.at(i) == QStringLiteral("--node-script"))
            script = args.at(i + 1);
    }

    if (args.contains(QStringLiteral("--instances"))) {
        int count = 2000;
        int steps = 8;
        // Component indices start at 0, so -1 means that no single one was asked for and all are
        // run.
        int only = -1;
        QString file;
        for (int i = 1; i + 1 < args.size(); ++i) {
            if (args.at(i) == QStringLiteral("--count"))
                count = args.at(i + 1).toInt();
            else if (args.at(i) == QStringLiteral("--steps"))
                steps = qMax(2, args.at(i + 1).toInt());
            else if (args.at(i) == QStringLiteral("--component"))
                only = args.at(i + 1).toInt();
            else if (args.at(i) == QStringLiteral("--write"))
                file = args.at(i + 1);
        }
        if (args.contains(QStringLiteral("--drag")))
            runInstanceDrag(count, steps, only);
        else
            runInstanceHeavy(count, file);
        return 0;
    }
    if (args.contains(QStringLiteral("--all-kinds"))) {
        QString file;
        for (int i = 1; i + 1 < args.size(); ++i) {
            if (args.at(i) == QStringLiteral("--write"))
                file = args.at(i + 1);
        }
        runAllKinds(nodes, file);
        return 0;
    }

    QString written;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QStringLiteral("--write-canvas"))
            written = args.at(i + 1);
    }
    QTemporaryDir dir;
    const QString canvasFile = written.isEmpty() ? dir.filePath(QStringLiteral("canvas.fig")) : written;
    const QString archive = dir.filePath(QStringLiteral("generated.fig"));
    {
        // The 200 blobs of 16384 bytes are repeated in words in the heading printed for the phases
        // further down; change both together. The same bytes go out twice, bare for the decoder
        // processes and zipped for the import phases, and the block frees them before anything is
        // measured.
        const QByteArray canvas =
            container(deflateRaw(benchSchema()), deflateRaw(benchMessage(nodes, 200, 16384)));
        QFile out(canvasFile);
        if (!out.open(QIODevice::WriteOnly))
            return 2;
        out.write(canvas);
        out.close();
        QZipWriter zip(archive);
        zip.addFile(QStringLiteral("canvas.fig"), canvas);
        zip.close();
    }
    if (!written.isEmpty())
        return 0;

    // Runs interleaved, best of five each, so that a busy machine hurts all alike.
    std::printf("Whole process, decompress and decode of the generated canvas, best of 5:\n");
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const bool havePeer = !node.isEmpty() && QFileInfo::exists(script);
    // The index in this array is shared with the names and the best results, and index 2 is the
    // Node script in each of them. The comparison lines below use the indices as fixed numbers, so
    // an entry cannot be moved by itself.
    const QStringList commands[] = {
        {app.applicationFilePath(), QStringLiteral("--decode-canvas"), canvasFile, QStringLiteral("1")},
        {app.applicationFilePath(), QStringLiteral("--decode-canvas"), canvasFile},
        {node, script, canvasFile},
        {app.applicationFilePath(), QStringLiteral("--decode-canvas"), canvasFile, QStringLiteral("compact")},
    };
    const char *names[] = {"this decoder, 1 thread", "this decoder", "kiwi-schema (node)", "compact, as imported"};
    ProcessRun best[4];
    const int contenders[] = {0, 1, 3, 2};
    for (int round = 0; round < 5; ++round) {
        for (int c : contenders) {
            if (c == 2 && !havePeer)
                continue;
            const ProcessRun run = runProcess(commands[c]);
            // The first round fills the entry unconditionally, since a fresh one holds 0 ms and no
            // real run could beat that. The whole run is copied, so time, memory and exit code
            // stem from the same process.
            if (round == 0 || run.ms < best[c].ms)
                best[c] = run;
        }
    }
    for (int c : contenders) {
        if (c == 2 && !havePeer)
            continue;
        std::printf("  %-22s %10.1f ms   max RSS %8.1f MiB   exit %d\n", names[c], best[c].ms,
                    double(best[c].maxRssKb) / 1024, best[c].status);
    }
    // The speed-up is the peer's time over this decoder's: 900 ms against 300 ms prints 3.00x, and
    // above 1 means faster than the peer. The memory ratio goes the other way round, so there a
    // value below 1 means less than the peer.
    if (havePeer && best[1].ms > 0) {
        std::printf("  speed-up %.2fx (1 thread %.2fx), memory %.2fx of the peer's\n", best[2].ms / best[1].ms,
                    best[2].ms / best[0].ms, double(best[1].maxRssKb) / double(qMax<qint64>(1, best[2].maxRssKb)));
        std::printf("  compact: speed-up %.2fx, memory %.2fx of the peer's\n", best[2].ms / best[3].ms,
                    double(best[3].maxRssKb) / double(qMax<qint64>(1, best[2].maxRssKb)));
    } else if (!havePeer) {
        std::printf("  node or %s missing: comparison skipped\n", qPrintable(script));
    }

    runPhases(QStringLiteral("Generated canvas of %1 nodes and 200 blobs of 16 KiB").arg(nodes), archive);
    if (QFileInfo::exists(sample))
        runPhases(QStringLiteral("Real sample"), sample);
    else
        std::printf("Real sample not found (%s): skipped\n", qPrintable(sample));
    // The empty path makes it write its file to a temporary directory and measure it; a path would
    // make it stop after writing.
    runAllKinds(nodes, QString());

    return 0;
}
