#pragma once

#include "kavrin/xml/IXmlStreamWriter.h"

#include <QXmlStreamWriter>

namespace Kavrin {

// Plain XML text through the family's writer interface: a thin shell around
// one QXmlStreamWriter on a device the caller owns and has opened. Typed
// attribute values are written in their text form.
class XmlStreamWriter : public IXmlStreamWriter
{
public:
    explicit XmlStreamWriter(QIODevice *device);
    ~XmlStreamWriter() override;

    void setDevice(QIODevice *device) override;
    QIODevice *device() const override;
    void setAutoFormatting(bool enabled) override;
    bool autoFormatting() const override;
    void setAutoFormattingIndent(int spacesOrTabs) override;
    int autoFormattingIndent() const override;
    void writeAttribute(const QXmlStreamAttribute &attribute) override;
    void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value) override;
    void writeAttribute(const QString &qualifiedName, const QString &value) override;
    void writeRealAttribute(const QString &qualifiedName, double value) override;
    void writeAttributeValue(const QString &namespaceUri, const QString &name, const QVariant &value) override;
    void writeAttributeValue(const QString &qualifiedName, const QVariant &value) override;
    void writeAttributes(const QXmlStreamAttributes &attributes) override;
    void writeCDATA(const QString &text) override;
    void writeCharacters(const QString &text) override;
    void writeComment(const QString &text) override;
    // Writes PUBLIC "p" "s" or SYSTEM "s"; an identifier holding both kinds of
    // quotation mark cannot be quoted, so nothing is written and hasError()
    // turns true.
    void writeDTD(const QString &name, const QString &systemId, const QString &publicId) override;
    void writeEmptyElement(const QString &prefix, const QString &localName, const QString &namespaceUri) override;
    void writeEmptyElement(const QString &namespaceUri, const QString &name) override;
    void writeEmptyElement(const QString &qualifiedName) override;
    void writeTextElement(const QString &namespaceUri, const QString &name, const QString &text) override;
    void writeTextElement(const QString &qualifiedName, const QString &text) override;
    void writeEndDocument() override;
    void writeEndElement() override;
    void writeEntityReference(const QString &name) override;
    void writeNamespace(const QString &namespaceUri, const QString &prefix = QString()) override;
    void writeDefaultNamespace(const QString &namespaceUri) override;
    void writeProcessingInstruction(const QString &target, const QString &data = QString()) override;
    void writeStartDocument(const QString &version, bool standalone) override;
    void writeStartDocument(const QString &version) override;
    void writeStartDocument() override;
    void writeStartElement(const QString &prefix, const QString &localName, const QString &namespaceUri) override;
    void writeStartElement(const QString &namespaceUri, const QString &name) override;
    void writeStartElement(const QString &qualifiedName) override;
    void writeCurrentToken(const QXmlStreamReader &reader) override;
    bool hasError() const override;

private:
    // Declares a prefix binding on the start tag just opened.
    void declareFor(const QString &prefix, const QString &namespaceUri);

    QXmlStreamWriter m_writer;
    bool m_rejectedDtd = false;
};

} // namespace Kavrin
