// libFuzzer target: arbitrary octets opened as a design file (plain XML or
// Fast Infoset, as the first bytes say) into a meta tree, then the partly or
// wholly read tree written back out. Reading must never crash, hang, leak or
// allocate from counts in the input; whatever it leaves behind must be a
// tree the writer can walk.

#include "design/format/IStyleReaderProgress.h"
#include "design/format/StyleObjectMetaReader.h"
#include "design/format/StyleObjectMetaWriter.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Progress must stay in range whatever the file's counts claim.
class CheckingProgress : public IStyleReaderProgress
{
public:
    void setProgress(int percent) override
    {
        if (percent < 0 || percent > 100)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text objects measure themselves with fonts, which need the GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    StyleObjectTreeMeta tree;
    CheckingProgress progress;
    StyleObjectMetaReader reader(&tree, &progress);
    const bool loaded = reader.loadFromDevice(&buffer, QStringLiteral("input"));
    if (!loaded && reader.errorString().isEmpty())
        std::abort();
    if (tree.updateCount() != 0)
        std::abort();

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    StyleObjectMetaWriter writer(&tree, 0);
    writer.saveToDevice(&out, (size & 1) != 0);
    return 0;
}
