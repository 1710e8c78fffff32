// libFuzzer target: arbitrary bytes through the Adobe XD importer. Nothing may
// crash, hang, leak or exhaust memory, whatever the input.
//
// The first byte chooses the road (its value modulo 3):
//   0: the rest is SVG path data (UTF-8) for the path parser;
//   1: the rest is one JSON document, stored as the document library, as an
//      artwork entry and as the pasteboard of an archive made in memory, so
//      the fuzzer reaches the scene converters without knowing zip;
//   2: the rest is a whole .xd archive.

#include "design/import/xd/AdobeXdImporter.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>
#include <QtGui/private/qzipwriter_p.h>

#include <cstddef>
#include <cstdint>

namespace {

volatile qsizetype g_sink = 0;

void quietMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// Texts are measured with font metrics, which need a GUI application.
void ensureApplication()
{
    static QGuiApplication *application = nullptr;
    if (application)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_xd_import";
    static char *argv[] = {name, nullptr};
    application = new QGuiApplication(argc, argv);
}

void importArchive(const QByteArray &archive)
{
    QBuffer buffer;
    buffer.setData(archive);
    buffer.open(QIODevice::ReadOnly);
    StyleObjectTreeMeta tree;
    AdobeXdImporter importer;
    AdobeXdImportLimits limits;
    // Well below the fuzzer's rss limit, far above every seed.
    limits.maxEntrySize = 8 << 20;
    limits.maxArchiveTotal = 32 << 20;
    limits.maxEntryCount = 256;
    importer.setLimits(limits);
    importer.setUuidSeed(QUuid(QStringLiteral("{0f0f0f0f-1111-4222-8333-444444444444}")));
    importer.import(&tree, &buffer, QStringLiteral("fuzz.xd"));
    g_sink = g_sink + importer.errorString().size() + tree.objectCount();
}

QByteArray sceneArchive(const QByteArray &json)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QZipWriter zip(&buffer);
        zip.setCompressionPolicy(QZipWriter::NeverCompress);
        zip.addFile(QStringLiteral("resources/graphics/graphicContent.agc"), json);
        zip.addFile(QStringLiteral("artwork/pasteboard/graphics/graphicContent.agc"), json);
        zip.addFile(QStringLiteral("artwork/artboard/graphics/graphicContent.agc"), json);
        zip.close();
    }
    return bytes;
}

} // namespace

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
    ensureApplication();
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0: {
        QList<StylePathElement> elements;
        parseSvgPathData(QString::fromUtf8(input), elements);
        g_sink = g_sink + elements.size();
        break;
    }
    case 1:
        importArchive(sceneArchive(input));
        break;
    default:
        importArchive(input);
        break;
    }
    return 0;
}
