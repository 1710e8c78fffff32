/*
 * Provides the byte-level tools the Figma tests build on. KiwiWriter encodes single values,
 * schemaBytes() uses it to write type definitions, deflateRaw() or zstdCompress() packs a chunk,
 * canvasBytes() joins schema and message chunks, and writeZip() stores the result. The Mini types
 * and functions form a small hand-encoded path through the same steps, without a schema-driven
 * encoder. The last helpers run an external Node script and locate a sample file.
 */
#pragma once

// Shared helpers of the Figma importer tests: a small Kiwi writer, canvas
// containers, compression, zip archives and the Node peer.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/private/qzipwriter_p.h>

#include <cstring>
#include <zlib.h>
#include "common/VHTest.h"

namespace FigmaTest {

// Writes values in the Kiwi wire encoding.
class KiwiWriter
{
public:
    KiwiWriter &byte(quint8 value)
    {
        data.append(char(value));
        return *this;
    }
    // Seven bits per byte, lowest group first, with the top bit set while more follow: 300 becomes
    // AC 02. The loop tests at its end so that 0 still writes one byte.
    KiwiWriter &varUint(quint32 value)
    {
        do {
            quint8 b = value & 0x7f;
            value >>= 7;
            if (value)
                b |= 0x80;
            data.append(char(b));
        } while (value);
        return *this;
    }
    // Zigzag keeps small negative numbers short: -1 becomes 1, 1 becomes 2, -2 becomes 3.
    KiwiWriter &varInt(qint32 value) { return varUint(quint32((value << 1) ^ (value >> 31))); }
    // At most nine bytes: eight carry 7 bits each, and the ninth carries the remaining 8 bits
    // without a continuation flag. The largest value is therefore nine times FF.
    KiwiWriter &varUint64(quint64 value)
    {
        for (int i = 0; value > 0x7f && i < 8; ++i) {
            data.append(char((value & 0x7f) | 0x80));
            value >>= 7;
        }
        data.append(char(value));
        return *this;
    }
    // UTF-8 ended by a zero byte, with no length in front, so the text itself must not contain
    // U+0000.
    KiwiWriter &string(const QString &value)
    {
        data.append(value.toUtf8());
        data.append('\0');
        return *this;
    }
    // Rotates the bits left by 9 so that the exponent lands in the first byte: 1.0 becomes 7F 00
    // 00 00. An exponent of 0 is cut to a single zero byte, which turns negative zero and
    // subnormal numbers into 0.
    KiwiWriter &floatValue(float value)
    {
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        bits = (bits >> 23) | (bits << 9);
        if ((bits & 0xff) == 0) {
            data.append('\0');
        } else {
            for (int i = 0; i < 4; ++i)
                data.append(char(bits >> (8 * i)));
        }
        return *this;
    }
    KiwiWriter &raw(const QByteArray &bytes)
    {
        data.append(bytes);
        return *this;
    }

    QByteArray data;
};

// type is a negative built-in code or the index of a definition. value is the number of an enum
// entry, or the id of a struct or message member.
struct FieldDecl
{
    QString name;
    qint32 type;
    bool isArray;
    quint32 value;
};

// kind is 0 for an enum, 1 for a struct and 2 for a message.
struct DefinitionDecl
{
    QString name;
    quint8 kind;
    QList<FieldDecl> fields;
};

// The order of the list matters, as field types refer to definitions by index. Types are signed,
// hence varInt: -5 is written as 9, index 12 as 24.
inline QByteArray schemaBytes(const QList<DefinitionDecl> &definitions)
{
    KiwiWriter w;
    w.varUint(quint32(definitions.size()));
    for (const DefinitionDecl &d : definitions) {
        w.string(d.name).byte(d.kind).varUint(quint32(d.fields.size()));
        for (const FieldDecl &f : d.fields)
            w.string(f.name).varInt(f.type).byte(f.isArray ? 1 : 0).varUint(f.value);
    }
    return w.data;
}

// The negative window size asks zlib for a bare deflate stream without header and checksum.
// deflateBound() needs the initialised stream and gives room for the whole output, so one call
// with Z_FINISH is enough; the buffer is then cut to the bytes used.
inline QByteArray deflateRaw(const QByteArray &data)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

inline QString zstdProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("zstd"));
}

// Compresses with the zstd command: from a file the frame records its content
// size, from a pipe it does not. A zstd that fails fails the running test
// (and gives no bytes), so that no check passes on a frame that was never made.
inline QByteArray zstdCompress(const QByteArray &data, bool fromFile)
{
    QTemporaryDir dir;
    QProcess process;
    // Returns the empty result itself, so each error path can be a single return statement.
    const auto failed = [&process](const char *what) {
        const QString message = QStringLiteral("zstd %1: %2 %3")
                                    .arg(QLatin1String(what), process.errorString(),
                                         QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        return QByteArray();
    };
    const auto finished = [&process] {
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    };
    if (fromFile) {
        const QString in = dir.filePath(QStringLiteral("in"));
        const QString out = dir.filePath(QStringLiteral("out.zst"));
        QFile file(in);
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return failed("input file");
        // Closed first so that all data has reached the file before zstd opens it.
        file.close();
        process.start(zstdProgram(), {QStringLiteral("-q"), QStringLiteral("-f"), in, QStringLiteral("-o"), out});
        if (!finished())
            return failed("from a file");
        QFile result(out);
        if (!result.open(QIODevice::ReadOnly))
            return failed("output file");
        return result.readAll();
    }
    process.start(zstdProgram(), {QStringLiteral("-q"), QStringLiteral("-c")});
    if (!process.waitForStarted())
        return failed("start");
    process.write(data);
    // zstd reads its input until the end; with the channel left open it would wait until the
    // timeout.
    process.closeWriteChannel();
    if (!finished())
        return failed("from a pipe");
    return process.readAllStandardOutput();
}

// Lowest byte first on any host: 70 gives 46 00 00 00.
inline QByteArray uint32Bytes(quint32 value)
{
    QByteArray out(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        out[i] = char(value >> (8 * i));
    return out;
}

// Layout: 8 header bytes, the version, then each chunk after its length. The lengths count the
// bytes as passed in, so compress first. Chunks of 5 and 3 bytes give 8 + 4 + 4 + 5 + 4 + 3 = 28.
inline QByteArray canvasBytes(const QByteArray &schemaChunk, const QByteArray &messageChunk,
                              const QByteArray &header = QByteArrayLiteral("fig-kiwi"), quint32 version = 70)
{
    return header.left(8) + uint32Bytes(version) + uint32Bytes(quint32(schemaChunk.size())) + schemaChunk
        + uint32Bytes(quint32(messageChunk.size())) + messageChunk;
}

// With directory set, data is ignored.
struct ZipEntry
{
    QString name;
    QByteArray data;
    bool directory = false;
};

inline bool writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    QZipWriter zip(path);
    if (zip.status() != QZipWriter::NoError)
        return false;
    for (const ZipEntry &entry : entries) {
        if (entry.directory)
            zip.addDirectory(entry.name);
        else
            zip.addFile(entry.name, entry.data);
    }
    // Closing writes the central directory, so the status must be read again afterwards.
    zip.close();
    return zip.status() == QZipWriter::NoError;
}

// A minimal schema of the node list: enough for the tree assembly.
//   enum NodeType, struct GUID, message ParentIndex, message NodeChange, message Message
enum MiniType { MiniNodeType = 0, MiniGuid = 1, MiniParentIndex = 2, MiniNodeChange = 3, MiniMessage = 4 };

// The definitions must stay in MiniType order, and miniFigmaMessage() repeats their member ids by
// hand. Type -4 is an unsigned integer, -6 a string.
inline QByteArray miniFigmaSchema()
{
    return schemaBytes({
        {QStringLiteral("NodeType"), 0,
         {{QStringLiteral("NONE"), 0, false, 0},
          {QStringLiteral("DOCUMENT"), 0, false, 1},
          {QStringLiteral("CANVAS"), 0, false, 2},
          {QStringLiteral("FRAME"), 0, false, 4},
          {QStringLiteral("ROUNDED_RECTANGLE"), 0, false, 12}}},
        {QStringLiteral("GUID"), 1, {{QStringLiteral("sessionID"), -4, false, 1}, {QStringLiteral("localID"), -4, false, 2}}},
        {QStringLiteral("ParentIndex"), 2,
         {{QStringLiteral("guid"), MiniGuid, false, 1}, {QStringLiteral("position"), -6, false, 2}}},
        {QStringLiteral("NodeChange"), 2,
         {{QStringLiteral("guid"), MiniGuid, false, 1},
          {QStringLiteral("parentIndex"), MiniParentIndex, false, 2},
          {QStringLiteral("type"), MiniNodeType, false, 3},
          {QStringLiteral("name"), -6, false, 4}}},
        {QStringLiteral("Message"), 2, {{QStringLiteral("nodeChanges"), MiniNodeChange, true, 1}}},
    });
}

struct MiniNode
{
    int local = 0;        // -1: no guid
    int parent = -1;      // -1: no parentIndex
    QString position;
    quint32 type = 0;     // NodeType value
    QString name;
};

// A node with local 2, parent 1, position "!", type 4 and name "A" becomes 01 00 02, 02 01 00 01
// 02 21 00 00, 03 04, 04 41 00, 00. The guid is a struct, so its session 0 and local id follow
// without ids of their own.
inline QByteArray miniFigmaMessage(const QList<MiniNode> &nodes)
{
    KiwiWriter w;
    w.varUint(1).varUint(quint32(nodes.size()));
    for (const MiniNode &node : nodes) {
        if (node.local >= 0)
            w.varUint(1).varUint(0).varUint(quint32(node.local));
        if (node.parent >= 0)
            w.varUint(2).varUint(1).varUint(0).varUint(quint32(node.parent)).varUint(2).string(node.position).varUint(0);
        w.varUint(3).varUint(node.type);
        w.varUint(4).string(node.name);
        w.varUint(0);
    }
    w.varUint(0);
    return w.data;
}

inline QByteArray miniFigmaCanvas(const QList<MiniNode> &nodes)
{
    return canvasBytes(deflateRaw(miniFigmaSchema()), deflateRaw(miniFigmaMessage(nodes)));
}

// The Node peer (kiwi-schema) of the tests; empty when it is not installed.
inline QString nodePeerDir()
{
    // Only builds the path; nodePeerMissing() tells whether the peer can run.
    return (VHTest::sourceDir() + QStringLiteral("/tests/design/import/figma/node"));
}

// Returns the reason the peer cannot run, or an empty string when node and the package are both
// found.
inline QString nodePeerMissing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        return QStringLiteral("node is not installed");
    if (!QFileInfo::exists(nodePeerDir() + QStringLiteral("/node_modules/kiwi-schema/package.json")))
        return QStringLiteral("kiwi-schema is not installed (run scripts/setup-node.sh)");
    return QString();
}

inline bool runNodePeer(const QStringList &arguments, QByteArray *output = nullptr, QString *error = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(nodePeerDir());
    process.start(QStandardPaths::findExecutable(QStringLiteral("node")),
                  QStringList{nodePeerDir() + QStringLiteral("/kiwi-peer.js")} + arguments);
    // A peer that does not start or takes over two minutes ends here, with output and error left
    // unset.
    if (!process.waitForFinished(120000))
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    if (error)
        *error = QString::fromUtf8(process.readAllStandardError());
    // Both texts are filled in before this check, so a failing peer's messages reach the caller.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

inline QString realSample()
{
    return VHTest::realSample(QStringLiteral("shapes-sample.fig"));
}

} // namespace FigmaTest
