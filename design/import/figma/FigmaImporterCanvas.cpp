// Canvas container of a Figma archive: bounds, decompression of the two
// chunks, Kiwi decoding, and the optional diagnostic dumps.
#include "design/import/figma/FigmaImporter.h"

#include "design/import/figma/KiwiByteReader.h"

#include <QFile>
#include <QJsonDocument>

#include <zlib.h>
#include <zstd.h>

#include <cstring>

namespace {

// readUint32 assembles bytes little-endian, so this constant matches a chunk that starts with the
// bytes 28 B5 2F FD.
constexpr quint32 ZstdMagic = 0xFD2FB528u;
// Used both as the most input handed to zlib at a time and as the output room offered per inflate
// call.
constexpr int InflateStep = 32768;

// Reads a little-endian value byte by byte, so neither the alignment of pos nor the byte order of
// the host matters: 01 02 00 00 gives 513. There is no bounds check; the caller must know that
// four bytes exist at pos.
quint32 readUint32(const QByteArray &data, qint64 pos)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + pos;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

bool isZstdChunk(const QByteArray &data, qint64 pos, qint64 length)
{
    // The length and range tests come first because they guard the four-byte read. A negative
    // length gives false here, which sends the chunk to inflateRange, where it is refused.
    return length >= 4 && pos >= 0 && pos + 4 <= data.size() && readUint32(data, pos) == ZstdMagic;
}

// The container has no field that names the compression, so each chunk is judged by its own first
// bytes, and the two chunks of one canvas may differ.
bool decompressChunk(const QByteArray &data, qint64 pos, qint64 length, QByteArray &out, qint64 maxOutput)
{
    if (isZstdChunk(data, pos, length))
        return zstdDecompressRange(data, pos, length, out, maxOutput);
    // A negative window size tells zlib to expect raw deflate data without a zlib header or
    // checksum; 15 is the largest window, 32 KB.
    return inflateRange(data, pos, length, out, -15, maxOutput);
}

// Dumps are diagnostic only: if the file cannot be opened, nothing is written and the import
// carries on. An existing file is replaced.
void writeDump(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QString kindWord(quint8 kind)
{
    switch (kind) {
    case KiwiSchema::Enum: return QStringLiteral("enum");
    case KiwiSchema::Struct: return QStringLiteral("struct");
    default: return QStringLiteral("message");
    }
}

} // namespace

// Inflates one range into out and succeeds only if the stream reaches its end marker. On failure
// out is left empty; exceeded, when given, becomes true only if the output limit was the reason,
// which lets a caller tell an oversized stream from a damaged one.
bool inflateRange(const QByteArray &data, qint64 pos, qint64 length, QByteArray &out, int windowBits,
                  qint64 maxOutput, bool *exceeded)
{
    out.clear();
    if (exceeded)
        *exceeded = false;
    // Comparing length with the remaining bytes avoids adding pos and length, which could
    // overflow. With 100 bytes of data, pos 90 and length 20, 20 is more than the 10 left and the
    // range is refused.
    if (pos < 0 || length <= 0 || pos > data.size() || length > data.size() - pos)
        return false;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit2(&stream, windowBits) != Z_OK)
        return false;
    const auto *input = reinterpret_cast<const Bytef *>(data.constData()) + pos;
    qint64 consumed = 0;
    qint64 size = 0;
    int result = Z_OK;
    while (consumed < length && result != Z_STREAM_END) {
        // Input of 70000 bytes is fed in steps of 32768, 32768 and 4464.
        const uInt step = uInt(qMin<qint64>(InflateStep, length - consumed));
        stream.next_in = const_cast<Bytef *>(input + consumed);
        stream.avail_in = step;
        // One input step can expand to far more than one output step, so inflate is called again
        // for as long as it fills the whole space offered.
        do {
            // Straight into the output, which grows geometrically; the steps
            // stay those of a fixed window, so that a damaged or oversized
            // stream fails where and as it always has.
            if (out.size() < size + InflateStep)
                out.resize(size + InflateStep);
            stream.next_out = reinterpret_cast<Bytef *>(out.data() + size);
            stream.avail_out = InflateStep;
            result = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR is missing from this list on purpose: it is not fatal in zlib. It also
            // turns up when the previous call filled the output exactly and had no input left, and
            // the next input step then continues the stream.
            if (result == Z_STREAM_ERROR || result == Z_DATA_ERROR || result == Z_MEM_ERROR
                || result == Z_NEED_DICT) {
                inflateEnd(&stream);
                out.clear();
                return false;
            }
            const qint64 produced = InflateStep - stream.avail_out;
            // The limit is tested after every step, so at most one step beyond maxOutput is ever
            // unpacked. Output of exactly maxOutput bytes is accepted.
            if (size + produced > maxOutput) {
                inflateEnd(&stream);
                out.clear();
                if (exceeded)
                    *exceeded = true;
                return false;
            }
            size += produced;
        } while (stream.avail_out == 0 && result != Z_STREAM_END);
        // Only bytes zlib really took are counted; the next round offers the rest again from the
        // new position.
        consumed += step - stream.avail_in;
        // No progress with input left means the stream is stuck.
        if (result == Z_BUF_ERROR && stream.avail_in == step)
            break;
    }
    inflateEnd(&stream);
    // Running out of input before the end marker means a truncated stream, so the partial output
    // is dropped. Bytes after the end marker are ignored, because the loop stops there.
    if (result != Z_STREAM_END) {
        out.clear();
        return false;
    }
    // Cuts off the unused part of the last output step.
    out.resize(size);
    return true;
}

// Unpacks in a single call, relying on the content size stated in the frame header; a frame that
// does not state it is refused. Out is empty after any failure.
bool zstdDecompressRange(const QByteArray &data, qint64 pos, qint64 length, QByteArray &out, qint64 maxOutput)
{
    out.clear();
    if (pos < 0 || length < 0 || pos > data.size() || length > data.size() - pos)
        return false;
    const char *source = data.constData() + pos;
    const unsigned long long size = ZSTD_getFrameContentSize(source, size_t(length));
    // Unknown sizes and errors both come back as error codes.
    if (size == ZSTD_CONTENTSIZE_UNKNOWN || size == ZSTD_CONTENTSIZE_ERROR || ZSTD_isError(size_t(size)))
        return false;
    // The stated size comes from the file, so it is checked before memory is reserved for it. The
    // second bound keeps the conversion to qsizetype in range.
    if (size > quint64(maxOutput) || size > quint64(std::numeric_limits<qsizetype>::max() / 2))
        return false;
    out.resize(qsizetype(size));
    const size_t result = ZSTD_decompress(out.data(), size_t(size), source, size_t(length));
    // A result that differs from the stated size counts as damage too, since out was sized from
    // that statement.
    if (ZSTD_isError(result) || result != size) {
        out.clear();
        return false;
    }
    return true;
}

// Reads the container in order: 8 header bytes, the version at 8, the schema length at 12, the
// schema chunk at 16, then the message length and the message chunk. The result lands either in
// m_canvas with m_compact set, leaving value untouched, or in value. On failure m_canvasFailure
// holds the reason.
bool FigmaImporter::decodeCanvas(const QByteArray &canvas, const QString &path, QJsonValue &value)
{
    m_canvasFailure.clear();
    const qint64 size = canvas.size();
    // Returns false so that each check can record its reason and leave in one statement.
    auto fail = [&](const QString &what) {
        m_canvasFailure = what;
        return false;
    };
    // Names a chunk that failed by its place in the container.
    auto chunkFailure = [&](const char *name, qint64 pos, qint64 length) {
        const QString chunk = QStringLiteral("the %1 chunk (%2 bytes at offset %3)")
                                  .arg(QLatin1String(name)).arg(length).arg(pos);
        if (length < 0 || pos + length > size)
            return fail(chunk + QStringLiteral(" runs past the end of the canvas (%1 bytes)").arg(size));
        return fail(chunk + (isZstdChunk(canvas, pos, length) ? QStringLiteral(" is no valid zstd frame")
                                                              : QStringLiteral(" does not inflate")));
    };
    if (size <= 16)
        return fail(QStringLiteral("the canvas ends after %1 bytes, inside its header").arg(size));
    const QByteArray header = canvas.left(8);
    const qint32 version = qint32(readUint32(canvas, 8));
    // Going through qint32 turns FF FF FF FF into -1, which the chunk checks refuse, instead of a
    // length of about 4 GB. Widening to 64 bits keeps the later offset sums from overflowing.
    const qint64 schemaLength = qint32(readUint32(canvas, 12));
    if (size <= 20)
        return fail(QStringLiteral("the canvas ends after %1 bytes, inside its header").arg(size));
    QByteArray schemaBytes;
    if (!decompressChunk(canvas, 16, schemaLength, schemaBytes, m_limits.maxChunkSize))
        return chunkFailure("schema", 16, schemaLength);
    KiwiSchema schema;
    schema.setThreadCount(m_limits.decodeThreads);
    {
        // The reader works on a raw pointer into schemaBytes, so its block closes before that
        // buffer is given up.
        KiwiByteReader reader(schemaBytes.constData(), schemaBytes.size());
        if (!schema.parse(reader)) {
            return fail(QStringLiteral("the schema does not parse (near byte %1 of %2 unpacked)")
                            .arg(reader.pos()).arg(reader.size()));
        }
    }
    // Lets go of the unpacked schema before the message is unpacked, so that both need not be held
    // at once.
    schemaBytes = QByteArray();
    // Written before the message is touched, so the schema text is available even when the message
    // turns out to be unreadable.
    if (flags & DumpSchemaFlag)
        writeDump(path + QStringLiteral(".txt"), schemaText(header, version, schema).toUtf8());
    // schemaLength may be negative; the chunk checks above already refused it.
    if (size <= schemaLength + 24)
        return fail(QStringLiteral("the canvas ends after %1 bytes, before the message chunk").arg(size));
    // With a schema of 1000 bytes the message length sits at 1016 and its data starts at 1020; the
    // check above demands more than 1024 bytes in total.
    const qint64 messageLength = qint32(readUint32(canvas, 16 + schemaLength));
    QByteArray messageBytes;
    if (!decompressChunk(canvas, 20 + schemaLength, messageLength, messageBytes, m_limits.maxChunkSize))
        return chunkFailure("message", 20 + schemaLength, messageLength);
    // The compact form is used only when it is enabled and the schema accepts a message of this
    // size. Once chosen, a decoding failure ends the import; the JSON path below is not tried as a
    // second attempt.
    if (m_decodeCompact && schema.fitsDocument(messageBytes.size())) {
        quint64 failedAt = 0;
        const qint64 unpacked = messageBytes.size();
        if (!schema.decodeDocument(messageBytes, QStringLiteral("Message"), m_canvas, &failedAt)) {
            return fail(QStringLiteral("the message does not match its schema (near byte %1 of %2 unpacked)")
                            .arg(failedAt).arg(unpacked));
        }
        m_compact = true;
        if (flags & DumpJsonFlag) {
            writeDump(path + QStringLiteral(".json"),
                      QJsonDocument(m_canvas.toJson(m_canvas.root()).toObject()).toJson(QJsonDocument::Indented));
        }
        return true;
    }
    KiwiByteReader reader(messageBytes.constData(), messageBytes.size());
    QJsonValue decoded;
    if (!schema.decodeRoot(reader, QStringLiteral("Message"), decoded)) {
        return fail(QStringLiteral("the message does not match its schema (near byte %1 of %2 unpacked)")
                        .arg(reader.pos()).arg(reader.size()));
    }
    value = decoded;
    if (flags & DumpJsonFlag) {
        writeDump(path + QStringLiteral(".json"),
                  QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented));
    }
    return true;
}

QString FigmaImporter::schemaText(const QByteArray &header, qint32 version, const KiwiSchema &schema)
{
    QString text = QStringLiteral("Header:") + QString::fromLatin1(header) + QStringLiteral("\r\n")
        + QStringLiteral("Version:") + QString::number(version) + QStringLiteral("\r\n");
    const QVector<int> levels = definitionLevels(schema);
    for (const KiwiDefinition &definition : schema.definitions()) {
        text += QStringLiteral("\r\n\r\n");
        appendDefinitionText(text, schema, definition, &levels);
    }
    return text;
}

void FigmaImporter::appendDefinitionText(QString &text, const KiwiSchema &schema, const KiwiDefinition &definition,
                                         const QVector<int> *levels)
{
    // The index is found by pointer distance, so definition must be an element of
    // schema.definitions() itself, not a copy.
    const int index = int(&definition - schema.definitions().constData());
    const bool known = levels && index >= 0 && index < levels->size();
    text += QStringLiteral("//") + definition.name;
    if (definition.kind == KiwiSchema::Enum) {
        text += QStringLiteral(" \r\n");
    } else {
        // Without a precomputed table the level is worked out on the spot, with the same limit of
        // 7 that definitionLevels uses, so both ways print the same number.
        text += QLatin1Char(' ') + kindWord(definition.kind) + QStringLiteral(" level ")
            + QString::number(known ? levels->at(index) : definitionLevel(schema, definition, 0, 7))
            + QStringLiteral("\r\n");
    }
    text += kindWord(definition.kind) + QLatin1Char(' ') + definition.name + QStringLiteral(" {");
    for (const KiwiField &field : definition.fields) {
        text += QStringLiteral("\r\n    ");
        appendFieldText(text, schema, definition, field, levels);
    }
    text += QStringLiteral("\r\n}");
}

void FigmaImporter::appendFieldText(QString &text, const KiwiSchema &schema, const KiwiDefinition &definition,
                                    const KiwiField &field, const QVector<int> *levels)
{
    // Enum entries have only a name and a number, no type, giving a line such as "NAME = 3;".
    if (definition.kind == KiwiSchema::Enum) {
        text += field.name + QStringLiteral(" = ") + QString::number(field.value) + QLatin1Char(';');
        return;
    }
    const KiwiDefinition *target = nullptr;
    // A type inside the range of definitions is an index into them; any other value has no
    // definition and is named by KiwiSchema::typeName.
    if (field.type >= 0 && field.type < schema.definitions().size())
        target = &schema.definitions().at(field.type);
    text += target ? target->name : KiwiSchema::typeName(field.type);
    if (field.isArray)
        text += QStringLiteral("[]");
    text += QLatin1Char(' ') + field.name;
    // Field numbers are printed for messages only; struct fields appear without one.
    if (definition.kind == KiwiSchema::Message)
        text += QStringLiteral(" = ") + QString::number(field.value);
    text += QLatin1Char(';');
    if (target) {
        text += QStringLiteral("\t\t\t\t\t\t //") + kindWord(target->kind);
        if (target->kind != KiwiSchema::Enum)
            text += QStringLiteral(" level ")
                + QString::number(levels && field.type < levels->size() ? levels->at(field.type)
                                                                        : definitionLevel(schema, *target, 0, 7));
    }
}

namespace {

// Levels memoised per definition and depth: a large schema references the same
// definitions from many places.
int levelAt(const KiwiSchema &schema, int index, int depth, int limit, QVector<int> &memo)
{
    const KiwiDefinition &definition = schema.definitions().at(index);
    if (definition.kind == KiwiSchema::Enum || depth >= limit)
        return 0;
    // Depth is part of the key because the limit cuts the same definition off sooner when it is
    // reached deeper down. With limit 7, definition 3 at depth 2 uses slot 26. The reference stays
    // valid during the recursion because memo is never resized.
    int &slot = memo[index * (limit + 1) + depth];
    if (slot >= 0)
        return slot;
    int deepest = 0;
    for (const KiwiField &field : definition.fields) {
        if (field.type >= 0 && field.type < schema.definitions().size())
            deepest = qMax(deepest, levelAt(schema, field.type, depth + 1, limit, memo));
    }
    slot = deepest + 1;
    return slot;
}

} // namespace

QVector<int> FigmaImporter::definitionLevels(const KiwiSchema &schema)
{
    constexpr int Limit = 7;
    // -1 marks a slot not yet computed; real levels are never negative. One memo serves all
    // definitions, so later ones reuse the work of earlier ones.
    QVector<int> memo(schema.definitions().size() * (Limit + 1), -1);
    QVector<int> levels(schema.definitions().size());
    for (int i = 0; i < levels.size(); ++i)
        levels[i] = levelAt(schema, i, 0, Limit, memo);
    return levels;
}

// Computes a single level without a table. It takes the definition rather than its index, so it
// walks the top fields itself and leaves the rest to levelAt; its memo lasts for this call only.
int FigmaImporter::definitionLevel(const KiwiSchema &schema, const KiwiDefinition &definition, int depth, int limit)
{
    if (definition.kind == KiwiSchema::Enum || depth >= limit)
        return 0;
    QVector<int> memo(schema.definitions().size() * (limit + 1), -1);
    int deepest = 0;
    for (const KiwiField &field : definition.fields) {
        if (field.type >= 0 && field.type < schema.definitions().size())
            deepest = qMax(deepest, levelAt(schema, field.type, depth + 1, limit, memo));
    }
    return deepest + 1;
}
