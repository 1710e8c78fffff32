// libFuzzer target: arbitrary octets as a style configuration file, read for
// a themed folder and for a "Single" one, then looked up. The reader must
// never crash, hang, leak or grow without bound, whatever the input.

#include "kavrin/styles/StyleConfig.h"
#include "kavrin/styles/StyleConfigReader.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

volatile qsizetype g_sink = 0;

void readAndLookUp(const QByteArray &data, const QString &theme)
{
    Kavrin::StyleConfig config;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    Kavrin::StyleConfigReader reader(QStringLiteral("/p/"), theme, &config);
    g_sink = g_sink + reader.read(&buffer) + reader.errorString().size();

    // Lookups that need no screen, over whatever was read.
    for (auto it = config.widgets.cbegin(); it != config.widgets.cend(); ++it) {
        for (auto sub = it->subControls.cbegin(); sub != it->subControls.cend(); ++sub)
            g_sink = g_sink + config.colorSubControl(it.key(), sub.key(), QPalette::Active, QPalette::Text).alpha();
        g_sink = g_sink + config.getMetaObjectClassName(it.key()).size();
    }
    for (auto it = config.widgetHints.cbegin(); it != config.widgetHints.cend(); ++it) {
        for (auto hint = it->cbegin(); hint != it->cend(); ++hint)
            g_sink = g_sink + config.styleHint(it.key(), hint.key(), 0);
    }
    for (auto it = config.widgetPixmaps.cbegin(); it != config.widgetPixmaps.cend(); ++it) {
        for (auto id = it->cbegin(); id != it->cend(); ++id)
            g_sink = g_sink + config.widgetPixmapName(it.key(), id.key()).size();
    }
    g_sink = g_sink + config.getPaletteList().size() + config.standardColorPixmap(0).alpha();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    readAndLookUp(input, QStringLiteral("Dark"));
    readAndLookUp(input, QStringLiteral("Single"));
    return 0;
}
