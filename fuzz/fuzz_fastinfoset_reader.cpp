// libFuzzer target: arbitrary octets through the Fast Infoset reader, read to
// the end, with every accessor called on every token. The reader must never
// crash, hang, leak or let an exception out, whatever the input.

#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/XmlStreamGlobal.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

volatile qsizetype g_sink = 0;

void touch(QStringSubset s)
{
    // Read the first and last unit so that a dangling view shows up under ASan.
    if (!s.isEmpty())
        g_sink = g_sink + s.at(0).unicode() + s.at(s.size() - 1).unicode() + s.size();
}

void touch(const QString &s)
{
    touch(QStringSubset(s));
}

void touchEverything(Kavrin::FastInfosetStreamReader &reader)
{
    touch(reader.name());
    touch(reader.qualifiedName());
    touch(reader.namespaceUri());
    touch(reader.prefix());
    touch(reader.text());
    touch(reader.tokenString());
    touch(reader.documentVersion());
    touch(reader.documentEncoding());
    touch(reader.dtdName());
    touch(reader.dtdPublicId());
    touch(reader.dtdSystemId());
    touch(reader.processingInstructionTarget());
    touch(reader.processingInstructionData());
    g_sink = g_sink + reader.isWhitespace() + reader.isCDATA() + reader.isStandaloneDocument()
             + reader.atEnd() + reader.hasError();
    touch(reader.errorString());

    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute &a : attributes) {
        touch(a.value().toString());
        const QString qualified = a.qualifiedName().toString();
        const QString local = a.name().toString();
        const QString ns = a.namespaceUri().toString();
        touch(kvr_variantToString(reader.attributeValue(qualified)));
        touch(kvr_variantToString(reader.attributeValue(ns, local)));
        g_sink = g_sink + reader.hasAttribute(qualified) + reader.hasAttribute(ns, local);
    }
    // Lookups of names that are absent, and of an empty name.
    g_sink = g_sink + reader.hasAttribute(QStringLiteral("absent")) + reader.hasAttribute(QString());
    touch(kvr_variantToString(reader.attributeValue(QStringLiteral("urn:absent"), QStringLiteral("x"))));
    touch(kvr_variantToString(reader.attributeValue(QString())));

    const auto declarations = reader.namespaceDeclarations();
    for (const QXmlStreamNamespaceDeclaration &d : declarations) {
        touch(d.prefix().toString());
        touch(d.namespaceUri().toString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    Kavrin::FastInfosetStreamReader reader(&buffer, nullptr);
    // Every item consumes at least one octet, so a reader that reports more
    // tokens than that (plus a few without input of their own) is stuck.
    const qsizetype limit = qsizetype(size) * 2 + 16;
    qsizetype tokens = 0;
    int afterEnd = 0;
    for (;;) {
        const auto token = reader.readNext();
        touchEverything(reader);
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument) {
            // Reading on after the end or an error must stay harmless.
            if (++afterEnd > 3)
                break;
            continue;
        }
        if (++tokens > limit)
            __builtin_trap();
    }
    // Skipping from a fresh start exercises the other moving operations.
    buffer.seek(0);
    reader.setDevice(&buffer);
    int moves = 0;
    while (reader.readNextStartElement() && ++moves < 64)
        reader.skipCurrentElement();
    reader.clear();
    return 0;
}
