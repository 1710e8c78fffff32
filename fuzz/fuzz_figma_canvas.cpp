// libFuzzer target: arbitrary bytes through the Figma canvas decoder and, when
// they decode, through the node tree assembly into a meta tree. Nothing may
// crash, hang, leak or exhaust memory, whatever the input.
//
// The first byte chooses the road:
//   even: the rest is a canvas container (header, chunk lengths, compressed
//         schema and message chunks);
//   odd:  two bytes of schema length (little endian), the raw schema, then the
//         raw message; the decompression is skipped so that the fuzzer reaches
//         the Kiwi decoder directly. The message is decoded both into the
//         compact form the import reads and into JSON, and imported from each.

#include "design/import/figma/FigmaImporter.h"
#include "design/import/figma/KiwiByteReader.h"
#include "design/import/figma/KiwiSchema.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonValue>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

volatile qsizetype g_sink = 0;

FigmaImportLimits fuzzLimits()
{
    // Well below the rss limit of the fuzzer, far above every seed.
    FigmaImportLimits limits;
    limits.maxChunkSize = 8 << 20;
    limits.maxNodeDepth = 256;
    return limits;
}

void build(const QJsonValue &canvas)
{
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    importer.setLimits(fuzzLimits());
    importer.importCanvas(&tree, canvas, QStringLiteral("fuzz.fig"));
    g_sink = g_sink + importer.errorString().size() + tree.objectCount();
}

// The import as a file takes it: from the canvas decoded compactly.
void buildCompact(KiwiDocument &canvas)
{
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    importer.setLimits(fuzzLimits());
    importer.importCanvas(&tree, std::move(canvas), QStringLiteral("fuzz.fig"));
    g_sink = g_sink + importer.errorString().size() + tree.objectCount();
}

void quietMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text nodes measure themselves with fonts, which need the GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

// The font database keeps fontconfig's caches for the life of the process;
// they are not leaks of the importer.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(quietMessages), true);
    Q_UNUSED(quiet);
    if (size < 1)
        return 0;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QJsonValue canvas;
    if ((data[0] & 1) == 0) {
        FigmaImporter importer(0, false, false, nullptr);
        importer.setLimits(fuzzLimits());
        if (importer.decodeCanvas(input, QString(), canvas))
            build(canvas);
        return 0;
    }
    if (input.size() < 2)
        return 0;
    const qsizetype schemaLength =
        qMin<qsizetype>(quint8(input.at(0)) | quint8(input.at(1)) << 8, input.size() - 2);
    // Copies of exactly the bytes, so that a read past either part is caught.
    const QByteArray schemaBytes = input.mid(2, schemaLength);
    const QByteArray messageBytes = input.mid(2 + schemaLength);
    KiwiSchema schema;
    KiwiByteReader schemaReader(schemaBytes.constData(), schemaBytes.size());
    if (!schema.parse(schemaReader))
        return 0;
    g_sink = g_sink + FigmaImporter::schemaText(QByteArray("fuzzing!"), 1, schema).size();
    // The compact decode the import uses, on the same bytes.
    KiwiDocument document;
    if (schema.decodeDocument(messageBytes, QStringLiteral("Message"), document))
        buildCompact(document);
    KiwiByteReader reader(messageBytes.constData(), messageBytes.size());
    if (schema.decodeRoot(reader, QStringLiteral("Message"), canvas))
        build(canvas);
    return 0;
}
