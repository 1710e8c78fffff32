#pragma once

#include "kavrin/xml/XmlStreamGlobal.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QXmlStreamAttribute>
#include <QXmlStreamReader>
#include <QXmlStreamAttributes>

class QIODevice;

namespace Kavrin {

// XML writer interface, mirroring QXmlStreamWriter with virtual operations so
// that savers work unchanged on plain XML and on Fast Infoset. Attribute
// values may be written as QVariant so that a binary implementation can keep
// them typed. Every operation has a default body that writes nothing.
class IXmlStreamWriter : public QObject
{
public:
    explicit IXmlStreamWriter(QObject *parent = nullptr);
    ~IXmlStreamWriter() override;

    virtual void setDevice(QIODevice *device);
    virtual QIODevice *device() const;
    virtual void setAutoFormatting(bool enabled);
    virtual bool autoFormatting() const;
    virtual void setAutoFormattingIndent(int spacesOrTabs);
    virtual int autoFormattingIndent() const;
    virtual void writeAttribute(const QXmlStreamAttribute &attribute);
    virtual void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value);
    virtual void writeAttribute(const QString &qualifiedName, const QString &value);
    // A number as kvr_realToString writes it; a writer may skip building the string.
    virtual void writeRealAttribute(const QString &qualifiedName, double value);
    virtual void writeAttributeValue(const QString &namespaceUri, const QString &name, const QVariant &value);
    virtual void writeAttributeValue(const QString &qualifiedName, const QVariant &value);
    virtual void writeAttributes(const QXmlStreamAttributes &attributes);
    virtual void writeCDATA(const QString &text);
    virtual void writeCharacters(const QString &text);
    virtual void writeComment(const QString &text);
    virtual void writeDTD(const QString &name, const QString &systemId, const QString &publicId);
    virtual void writeEmptyElement(const QString &prefix, const QString &localName, const QString &namespaceUri);
    virtual void writeEmptyElement(const QString &namespaceUri, const QString &name);
    virtual void writeEmptyElement(const QString &qualifiedName);
    virtual void writeTextElement(const QString &namespaceUri, const QString &name, const QString &text);
    virtual void writeTextElement(const QString &qualifiedName, const QString &text);
    virtual void writeEndDocument();
    virtual void writeEndElement();
    virtual void writeEntityReference(const QString &name);
    virtual void writeNamespace(const QString &namespaceUri, const QString &prefix = QString());
    virtual void writeDefaultNamespace(const QString &namespaceUri);
    virtual void writeProcessingInstruction(const QString &target, const QString &data = QString());
    virtual void writeStartDocument(const QString &version, bool standalone);
    virtual void writeStartDocument(const QString &version);
    virtual void writeStartDocument();
    virtual void writeStartElement(const QString &prefix, const QString &localName, const QString &namespaceUri);
    virtual void writeStartElement(const QString &namespaceUri, const QString &name);
    virtual void writeStartElement(const QString &qualifiedName);
    virtual void writeCurrentToken(const QXmlStreamReader &reader);
    virtual bool hasError() const;
};

} // namespace Kavrin
