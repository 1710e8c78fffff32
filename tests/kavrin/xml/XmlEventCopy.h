// Copies the events of one family XML stream reader to a writer. Shared by
// the cross-check tests and the sample round-trip program.

#pragma once

#include "kavrin/xml/IXmlStreamReader.h"
#include "kavrin/xml/IXmlStreamWriter.h"

#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

namespace XmlEventCopy {

using Kavrin::IXmlStreamReader;
using Kavrin::IXmlStreamWriter;

// Qt's writer takes namespace declarations before the start tag they belong
// to; the Fast Infoset writer attaches them to the start tag it holds.
enum class DeclarationOrder { BeforeStartTag, AfterStartTag };

// The Fast Infoset reader gives an attribute's qualified name as its name(),
// so a namespaced attribute is written by the part after the colon.
inline void writeAttributes(const QXmlStreamAttributes &attributes, IXmlStreamWriter &writer)
{
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.namespaceUri().isEmpty()) {
            writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            continue;
        }
        QStringView local = a.name();
        const qsizetype colon = local.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            local = local.mid(colon + 1);
        writer.writeAttribute(a.namespaceUri().toString(), local.toString(), a.value().toString());
    }
}

// Copies every event through the two interfaces. Whitespace outside the root
// and the document type declaration are not carried (the Fast Infoset writer
// keeps no internal subset).
inline bool copyEvents(IXmlStreamReader &reader, IXmlStreamWriter &writer, DeclarationOrder order, QString *error)
{
    int depth = 0;
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            return true;
        case QXmlStreamReader::StartElement: {
            const auto declarations = reader.namespaceDeclarations();
            auto declare = [&] {
                for (const QXmlStreamNamespaceDeclaration &d : declarations) {
                    if (d.prefix().isEmpty())
                        writer.writeDefaultNamespace(d.namespaceUri().toString());
                    else
                        writer.writeNamespace(d.namespaceUri().toString(), d.prefix().toString());
                }
            };
            if (order == DeclarationOrder::BeforeStartTag && !declarations.isEmpty()) {
                // Qt's writer puts a declaration on a start tag that is still
                // open; empty text closes the parent's start tag first.
                writer.writeCharacters(QString());
                declare();
            }
            writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
            if (order == DeclarationOrder::AfterStartTag)
                declare();
            writeAttributes(reader.attributes(), writer);
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else if (depth > 0 || !reader.isWhitespace())
                writer.writeCharacters(reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
            writer.writeComment(reader.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            writer.writeProcessingInstruction(reader.processingInstructionTarget().toString(),
                                              reader.processingInstructionData().toString());
            break;
        case QXmlStreamReader::DTD:
            break;
        case QXmlStreamReader::EntityReference:
            *error = QStringLiteral("unresolved entity reference &%1;").arg(reader.name().toString());
            return false;
        case QXmlStreamReader::NoToken:
        case QXmlStreamReader::Invalid:
            *error = reader.errorString().isEmpty() ? QStringLiteral("the reader stopped without an error text")
                                                    : reader.errorString();
            return false;
        }
    }
}

} // namespace XmlEventCopy
