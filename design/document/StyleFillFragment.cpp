/*
 * Turns a fill into a standalone XML fragment and back. Writing puts the fill first, then the
 * theme resource its texture refers to, when the document has one. Reading handles the elements as
 * they arrive and points the texture at the receiving theme's resource. Success is reported only
 * after the size, root name, element contents and end of document have all been checked.
 */
#include "design/document/StyleFillFragment.h"

#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/format/StyleObjectReader.h"
#include "design/format/StyleObjectWriter.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleThemeResource.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>

namespace {

const QLatin1String rootElement("Object");
const QLatin1String fillElement("Fill");
const QLatin1String resourceElement("Resource");

// Fragments come from other programs too: far larger than any fill with its
// image is refused before parsing.
constexpr qsizetype maxFragmentSize = qsizetype(256) * 1024 * 1024;

} // namespace

QByteArray writeFillFragment(IStyleDocument *document, const StyleShapeFill &fill)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly | QIODevice::Text))
        return QByteArray();
    Kavrin::XmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    StyleObjectWriter writer(nullptr, 0);
    xml.writeStartDocument();
    xml.writeStartElement(rootElement);
    writer.writeFill(&xml, fill);
    IStyleDocumentTheme *theme = document ? document->documentTheme() : nullptr;
    const QUuid &uid = fill.texture().uid();
    // Without a theme, a texture uid or a matching resource, the fragment holds the fill alone.
    if (theme && !uid.isNull()) {
        const int index = theme->resourceIndex(uid);
        // A resource that has only its image travels as PNG (the writer's rule).
        if (index != -1)
            writer.writeResource(&xml, theme->resource(index));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    buffer.close();
    return bytes;
}

bool readFillFragment(IStyleDocument *document, const QByteArray &xml, StyleShapeFill &fill)
{
    if (xml.isEmpty() || xml.size() > maxFragmentSize)
        return false;
    QBuffer buffer;
    buffer.setData(xml);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    Kavrin::XmlStreamReader reader(&buffer);
    StyleObjectReader objects(nullptr);
    if (!reader.readNextStartElement() || reader.name().view() != rootElement)
        return false;
    IStyleDocumentTheme *theme = document ? document->documentTheme() : nullptr;
    while (reader.readNextStartElement()) {
        if (reader.name().view() == fillElement) {
            if (!objects.readFill(&reader, fill))
                return false;
        } else if (reader.name().view() == resourceElement) {
            StyleThemeResource resource(QUuid(), QString(), QImage(), QByteArray(), StyleThemeResource::Image);
            if (!objects.readResource(&reader, resource))
                return false;
            // A resource needs a theme to live in, so with a null document plain fills can be read
            // but fragments carrying a resource cannot.
            if (!theme)
                return false;
            const StyleThemeResource &found = theme->resourceFor(resource);
            // The theme's resource may have another uid than the fragment's, so the texture is
            // pointed at the one returned. This relies on the fill standing before its resource,
            // as writeFillFragment writes them.
            StyleShapeTexture texture = fill.texture();
            texture.setUid(found.uid());
            fill.setTexture(texture);
        } else {
            // Skips the unknown element with its children, so nested elements are not taken for
            // fills or resources.
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError())
        return false;
    // Nothing may follow the root element.
    return reader.readNext() == QXmlStreamReader::EndDocument && !reader.hasError();
}
