#pragma once

#include "kavrin/xml/FastInfosetException.h"
#include "kavrin/xml/IXmlStreamWriter.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

class QIODevice;

namespace Kavrin {

class FastInfosetStreamWriterPrivate;
class IXmlStreamReader;
class FastInfosetStreamReader;

// Writes a Fast Infoset document (ITU-T X.891) through the XML writer
// interface. Attribute values given as QVariant keep their type through the
// built-in encoding algorithms. Nothing is thrown to the caller: a failure is
// kept as error(), errorString() and hasError(), and the writer goes on
// accepting calls (the output is then not a valid document).
//
// A writer without a device (or whose file could not be opened) is inert:
// device() is null and every call does nothing.
class FastInfosetStreamWriter : public IXmlStreamWriter
{
    Q_OBJECT

public:
    // Creates and truncates the file; it is closed when the writer goes.
    FastInfosetStreamWriter(const QString &fileName, QObject *parent);
    // The device must already be open for writing; it is not owned.
    FastInfosetStreamWriter(QIODevice *device, QObject *parent);
    explicit FastInfosetStreamWriter(QObject *parent = nullptr);
    // Does not write buffered octets: only writeEndDocument() completes a document.
    ~FastInfosetStreamWriter() override;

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

    // Attributes with an explicit encoding algorithm id: -1 writes the value's
    // text, 0-8 a built-in algorithm (X.891 order: hexadecimal, base64,
    // short, int, long, boolean, float, double, uuid).
    void writeEncodedAttribute(const QString &prefix, const QString &namespaceUri, const QString &localName,
                               const QVariant &value, int algorithmId);
    void writeEncodedAttribute(const QString &namespaceUri, const QString &name, const QVariant &value,
                               int algorithmId);
    void writeEncodedAttribute(const QString &qualifiedName, const QVariant &value, int algorithmId);
    // Character content, as text (-1) or converted by a built-in algorithm.
    void writeEncodedCharacters(const QString &text, int algorithmId);
    // Character content holding these bytes with the base64 algorithm.
    void writeBase64(const QByteArray &data);
    // Copies the current token of a Fast Infoset reader, or of any other
    // interface reader.
    void writeCurrentToken(const FastInfosetStreamReader &reader);
    void writeCurrentToken(IXmlStreamReader &reader);

    // "UTF-8" or "UTF-16BE"; empty for an inert writer.
    const QString &encoding() const;
    // "UTF-16BE" selects UTF-16BE for literal character content, attribute
    // values, comments and processing-instruction data; writeStartDocument()
    // selects UTF-8, so set it afterwards.
    void setEncoding(const QString &encoding);

    FastInfoset::ErrorCode error() const;
    QString errorString() const;

private:
    void copyToken(IXmlStreamReader &reader);

    FastInfosetStreamWriterPrivate *d_ptr = nullptr;
};

} // namespace Kavrin
